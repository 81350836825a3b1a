// The store over a scripted purchase service: registration, the refusals in their order, one purchase at a time,
// deliveries queued until the home scene has loaded and confirmed only once saved, the cooldown between purchases on
// a clock the test sets, prices, and the placeholder purchase panel.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/DesktopPurchaseService.h"
#include "services/store/MockStore.h"
#include "services/store/ProductData.h"
#include "services/store/Store.h"
#include "tests/services/support/TestClock.h"
#include "tests/stages/support/StageTest.h"

namespace Torvask::Testing {
namespace {

using Engine::PurchaseAnswer;
using Engine::PurchaseFailure;
using Kelvane::DataStorage::GameData;

// Runs the store against a scripted purchase service that the tests answer for: they offer
// products, pay, fail or defer, and then look at what the store asked for, granted and confirmed.
// A purchase goes from the store to the service as a request and comes back as a delivery, which
// is granted at once if the game has fully loaded and queued otherwise. Listeners on the begin,
// end and success events write into one journal, so the order across the three can be compared as
// a list. Ready brings store and service to the point where buying works; a test that needs an
// earlier state calls the steps itself.
class StoreTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        auto owned = std::make_unique<Engine::ScriptedPurchaseService>();
        // Taken before the move, since owned is empty afterwards. Purchasing owns the service; the
        // fixture only borrows it.
        service = owned.get();
        Engine::Purchasing::SetService(std::move(owned));
        clock.Set("2024-05-07 10:00:00");
        collection = Keep<RewardDataCollection>("test reward list");
        showReward = Keep<Kelvane::Events::Event>("test show reward");
        store = Keep<Store>("test store");
        store->purchaseBeginEvent = Keep<ProductDataEvent>("test begin");
        store->purchaseEndEvent = Keep<ProductDataEvent>("test end");
        store->purchaseSuccessEvent = Keep<ProductDataEvent>("test success");
        // The two products differ in their cooldown: -1 means none, so diamonds can be bought
        // again at once, while the starter pack has to wait 600 s.
        diamonds = MakeProduct("diamonds_100", 100, -1);
        starter = MakeProduct("starter_pack", 500, 600);
        store->products = {diamonds, starter};
        for (auto [event, name] :
             {std::pair{store->purchaseBeginEvent, "begin"}, std::pair{store->purchaseEndEvent, "end"},
              std::pair{store->purchaseSuccessEvent, "success"}})
            notices.push_back(std::make_unique<Notice>(*event, name, journal));
    }
    void TearDown() override {
        // The listeners go first: their destructors unsubscribe from events that the base fixture
        // releases.
        notices.clear();
        Engine::Purchasing::SetService(nullptr);
        StageTest::TearDown();
    }

    ProductData* MakeProduct(const std::string& id, double diamondsGiven, float interval) {
        auto* product = Keep<ProductData>("test product " + id);
        product->id = id;
        // The two store ids get different prefixes, so a check can tell which id was used:
        // requests carry the plain id, the failure message the app one.
        product->googlePlayId = "play." + id;
        product->appStoreId = "app." + id;
        product->purchaseInterval = interval;
        product->price = 0.99f;
        product->rewardConfig = MakeReward({Entry(RewardType::Diamond, diamondsGiven)});
        // Both products share one collection, so a later delivery replaces the rewards shown for
        // an earlier one.
        product->rewardCollection = collection;
        product->showRewardPopupEvent = showReward;
        return product;
    }
    // The store started and the service ready with both products for sale.
    void Ready() {
        // The order matters: the store registers its products first, and the service reports the
        // offers when its initialization finishes.
        store->Initialize();
        service->Offer("diamonds_100", "$0.99");
        service->Offer("starter_pack", "$4.99");
        service->FinishInitialization();
    }
    // Keeps the error lines alone, so a test can compare the whole list without naming the
    // ordinary log lines in between.
    std::vector<std::string> Errors(const Engine::LogCapture& log) {
        std::vector<std::string> lines;
        for (const Engine::LogEntry& entry : log.entries()) {
            if (entry.level == Engine::LogLevel::Error)
                lines.push_back(entry.text);
        }
        return lines;
    }

    // Notes the store's notices as "begin diamonds_100", "end -".
    struct Notice : Kelvane::Events::IEventListener<ProductData*> {
        Notice(ProductDataEvent& event, std::string name, std::vector<std::string>& journal)
            : event(event), name(std::move(name)), journal(journal) {
            event.AddListener(*this);
        }
        ~Notice() override { event.RemoveListener(*this); }
        void OnEventRaised(ProductData* const& product) override {
            // The end event is raised with a null product when a purchase fails or its product is
            // unknown; the journal shows that as "-".
            journal.push_back(name + " " + (product ? product->id : "-"));
        }
        ProductDataEvent& event;
        std::string name;
        std::vector<std::string>& journal;
    };

    TestClock clock;
    Engine::ScriptedPurchaseService* service = nullptr;
    Store* store = nullptr;
    ProductData* diamonds = nullptr;
    ProductData* starter = nullptr;
    RewardDataCollection* collection = nullptr;
    Kelvane::Events::Event* showReward = nullptr;
    std::vector<std::string> journal;
    std::vector<std::unique_ptr<Notice>> notices;
};

TEST_F(StoreTest, ProductsAreRegisteredWithBothStoresIdsAndShowTheirPriceOnceKnown) {
    // Ready is not used, because the state between registration and the service's answer is
    // checked first: not initialized, and prices still the authored ones.
    store->Initialize();
    ASSERT_EQ(service->registered.size(), 2u);
    EXPECT_EQ(service->registered[0].id, "diamonds_100");
    EXPECT_EQ(service->registered[0].type, Engine::ProductType::Consumable);
    EXPECT_EQ(service->registered[0].storeIds,
              (Engine::PurchaseService::StoreIds{{"AppleAppStore", "app.diamonds_100"},
                                                 {"GooglePlay", "play.diamonds_100"}}));
    EXPECT_EQ(diamonds->store(), store);
    EXPECT_FALSE(store->Initialized());
    EXPECT_EQ(diamonds->PriceString(), "$0.99");  // the authored float 0.99
    EXPECT_EQ(diamonds->RewardText(), "100");
    EXPECT_EQ(diamonds->StoreSpecificId(), "app.diamonds_100");

    int changes = 0;
    // Another product, or null, would add 100, so a total of 1 means exactly one notice, and for
    // diamonds.
    diamonds->OnChangedEvent.Add([&](IProduct* product) { changes += product == diamonds ? 1 : 100; });
    service->Offer("diamonds_100", "0,99 €");
    Engine::LogCapture log;
    service->FinishInitialization();
    EXPECT_TRUE(store->Initialized());
    EXPECT_TRUE(log.Contains("Store is initialized"));
    EXPECT_EQ(diamonds->PriceString(), "0,99 €");
    EXPECT_EQ(starter->PriceString(), "$0.99");  // the store does not know it
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(store->GetIds(), (std::vector<std::string>{"diamonds_100", "starter_pack"}));
    EXPECT_EQ(store->GetProduct("starter_pack"), starter);
    // The lookup is case-sensitive.
    EXPECT_EQ(store->GetProduct("Starter_pack"), nullptr);
}

TEST_F(StoreTest, RequestsAreRefusedInOrderAndOnlyOneRunsAtATime) {
    ProductData* stranger = MakeProduct("stranger", 1, -1);
    ProductData* unsold = MakeProduct("unsold", 1, -1);
    // Added before Ready, so unsold is registered and known to the store but later offered as not
    // available. The stranger is never added to the store at all.
    store->products.push_back(unsold);
    Engine::LogCapture log;
    store->PurchaseProduct(diamonds);
    EXPECT_EQ(Errors(log), std::vector<std::string>{"Store is not initialized"});
    Ready();
    service->Offer("unsold", "$1", false);
    // Ten seconds into a 600 s cooldown. The starter pack is registered and for sale, so the
    // cooldown is the one thing that can refuse it.
    starter->SetLastTimePurchase(Kelvane::Utils::TimeUtils::CurrentSeconds() - 10);

    // Each product passes the checks before its own: the stranger has no cooldown and fails on not
    // being in the store, unsold is in the store and fails on not being available.
    const struct {
        ProductData* product;
        const char* error;
    } refusals[] = {
        {starter, "Cannot purchased this product"},
        {stranger, "Purchasing failed. Product is not exist in store"},
        {unsold, "Purchasing failed. Not purchasing product, either is not found or is not available for purchase"},
    };
    for (const auto& refusal : refusals) {
        log.Clear();
        store->PurchaseProduct(refusal.product);
        EXPECT_EQ(Errors(log), std::vector<std::string>{refusal.error});
    }
    // A refused request reaches neither the service nor the begin event, so a listener never waits
    // for an end that will not come.
    EXPECT_TRUE(service->requested.empty());
    EXPECT_TRUE(journal.empty());

    log.Clear();
    store->PurchaseProduct(diamonds);
    // The first purchase has had no answer yet, so this one is turned away without a second
    // request or begin notice.
    store->PurchaseProduct(diamonds);
    EXPECT_TRUE(log.Contains("Purchasing diamonds_100"));
    EXPECT_EQ(Errors(log), std::vector<std::string>{"Other purchasing is in progress"});
    EXPECT_EQ(service->requested, std::vector<std::string>{"diamonds_100"});
    EXPECT_EQ(journal, std::vector<std::string>{"begin diamonds_100"});

    log.Clear();
    // A failure also clears the purchase in progress; without that, the purchase through the
    // product below would be refused.
    service->Fail("diamonds_100", PurchaseFailure::PaymentDeclined);
    EXPECT_EQ(Errors(log), std::vector<std::string>{"On purchase failed. Product: app.diamonds_100, PaymentDeclined"});
    diamonds->Purchase();  // the product's own entry point
    EXPECT_EQ(service->requested.size(), 2u);
    EXPECT_EQ(journal, (std::vector<std::string>{"begin diamonds_100", "end -", "begin diamonds_100"}));
}

TEST_F(StoreTest, DeliveriesWaitForTheHomeSceneAndAreConfirmedOnceSaved) {
    Ready();
    store->PurchaseProduct(diamonds);
    EXPECT_EQ(service->Pay("diamonds_100", "t1"), PurchaseAnswer::Pending);
    // Nobody asked for this one: a delivery can arrive without a request and is queued like any
    // other.
    EXPECT_EQ(service->Pay("starter_pack", "t2"), PurchaseAnswer::Pending);
    // The purchase counts as over once the service has delivered, even though nothing has been
    // granted yet.
    EXPECT_FALSE(store->purchaseInProgress());
    EXPECT_EQ(diamond->Value(), 0);
    EXPECT_EQ(store->pendingCount(), 2u);
    EXPECT_TRUE(service->confirmed.empty());

    int shows = 0;
    struct Count : Kelvane::Events::IEventListener<> {
        explicit Count(int& n) : n(n) {}
        void OnEventRaised() override { ++n; }
        int& n;
    } counter(shows);
    showReward->AddListener(counter);
    // Works through the queue in order of arrival: 100 + 500 diamonds, with one popup event for
    // each delivery.
    store->OnGameFullyLoaded();
    showReward->RemoveListener(counter);
    EXPECT_EQ(diamond->Value(), 600);
    EXPECT_EQ(service->confirmed, (std::vector<std::string>{"t1", "t2"}));
    EXPECT_EQ(store->pendingCount(), 0u);
    EXPECT_EQ(shows, 2);
    ASSERT_EQ(collection->Count(), 1);  // the last delivery's rewards
    EXPECT_EQ((*collection)[0].Value, 500);
    // For queued deliveries the end notices come on arrival and the success notices only at full
    // load. After loading the order turns round, as the next journal check shows: success, then
    // end.
    EXPECT_EQ(journal, (std::vector<std::string>{"begin diamonds_100", "end diamonds_100", "end starter_pack",
                                                 "success diamonds_100", "success starter_pack"}));
    // Both were written before their confirmation.
    GameData::Clear();
    // With the unsaved values dropped, these counts are read back from what was saved.
    EXPECT_EQ(diamonds->PurchasesCount(), 1);
    EXPECT_EQ(starter->PurchasesCount(), 1);

    // From now on a purchase is delivered and confirmed at once.
    journal.clear();
    EXPECT_EQ(service->Pay("diamonds_100", "t3"), PurchaseAnswer::Complete);
    EXPECT_EQ(diamonds->PurchasesCount(), 2);
    EXPECT_TRUE(diamonds->Purchased());
    EXPECT_EQ(journal, (std::vector<std::string>{"success diamonds_100", "end diamonds_100"}));
    // The queue is already empty, so a second call grants nothing again.
    store->OnGameFullyLoaded();  // once only
    EXPECT_EQ(diamonds->PurchasesCount(), 2);
}

TEST_F(StoreTest, ADeliveryRefusedByTheCooldownStaysOpenAtTheService) {
    Ready();
    EXPECT_EQ(service->Pay("starter_pack", "t1"), PurchaseAnswer::Pending);
    EXPECT_EQ(service->Pay("starter_pack", "t2"), PurchaseAnswer::Pending);
    Engine::LogCapture log;
    // Granting t1 starts the 600 s cooldown at this very moment, so t2, next in the queue, is
    // refused with 0 s passed. It is not confirmed, which leaves it open at the service.
    store->OnGameFullyLoaded();
    // The space at the end belongs to the text; the refusal of a request has the same words
    // without it.
    EXPECT_EQ(Errors(log), std::vector<std::string>{"Cannot purchased this product "});
    EXPECT_EQ(starter->PurchasesCount(), 1);
    EXPECT_EQ(diamond->Value(), 500);
    EXPECT_EQ(service->confirmed, std::vector<std::string>{"t1"});
    // The same, arriving after full load within the cooldown: refused and left open.
    EXPECT_EQ(service->Pay("starter_pack", "t3"), PurchaseAnswer::Pending);
    EXPECT_EQ(starter->PurchasesCount(), 1);
}

TEST_F(StoreTest, AnUnknownProductIsConfirmedAndLogged) {
    Ready();
    store->OnGameFullyLoaded();
    Engine::LogCapture log;
    // Answered Complete although nothing is granted, so the service does not hold the payment open
    // for a product the game cannot deliver.
    EXPECT_EQ(service->Pay("old_product", "t1"), PurchaseAnswer::Complete);
    EXPECT_EQ(Errors(log),
              std::vector<std::string>{"Process purchase failed. Product old_product is not exist in game"});
    EXPECT_EQ(journal, std::vector<std::string>{"end -"});
}

TEST_F(StoreTest, AFailedStartOrAStartWithoutLoadRefusesAndKeepsTheQueue) {
    store->Initialize();
    Engine::LogCapture log;
    service->FailInitialization(PurchaseFailure::ServiceUnavailable, "no network");
    EXPECT_EQ(Errors(log), std::vector<std::string>{"Store initialize failed, ServiceUnavailable, no network"});
    log.Clear();
    // This call and the purchase after it each log the same error, hence two equal lines.
    store->OnGameFullyLoaded();
    store->PurchaseProduct(diamonds);
    EXPECT_EQ(Errors(log), (std::vector<std::string>{"Store is not initialized", "Store is not initialized"}));

    log.Clear();
    service->Defer("diamonds_100");  // no handler before the start succeeded
    EXPECT_TRUE(log.entries().empty());
    service->Offer("diamonds_100", "$0.99");
    // The service can still finish after a failed start; from here on the store hears about
    // deferred purchases.
    service->FinishInitialization();
    service->Defer("diamonds_100");
    EXPECT_TRUE(log.Contains("Purchase deferred: diamonds_100"));
}

// A product with a cooldown of 600 s bought at the first step; whether it can be bought again at each step.
TEST_F(StoreTest, TheCooldownBetweenPurchasesFollowsTheClock) {
    // The wait must be exceeded, not just reached: at 23:40:00 exactly 600 s have passed and
    // buying is still refused, one second later it is allowed. Zone 14 puts the local clock 13
    // hours after the purchase, so it is over; zone -5 puts it 6 hours before, and the negative
    // time passed counts as still waiting.
    const struct {
        const char* local;  // null: the zone changes, the instant stays
        double zone;
        bool canPurchase;
    } steps[] = {
        {"2024-05-07 23:30:00", 1, false},
        {"2024-05-07 23:39:59", 1, false},
        {"2024-05-07 23:40:00", 1, false},
        {"2024-05-07 23:40:01", 1, true},
        {"2024-05-07 23:30:00", 1, false},
        {nullptr, 14, true},
        {nullptr, -5, false},
    };
    Ready();
    // Loaded first, so that the payment in the first step is granted at once and starts the
    // cooldown at 23:30:00.
    store->OnGameFullyLoaded();
    for (size_t s = 0; s < std::size(steps); ++s) {
        SCOPED_TRACE("step " + std::to_string(s + 1));
        if (steps[s].local) {
            clock.Set(steps[s].local, steps[s].zone);
        } else {
            clock.MoveZone(steps[s].zone);
        }
        // Paid after the clock is set, so the purchase carries the first step's time.
        if (s == 0)
            service->Pay("starter_pack", "t1");
        EXPECT_EQ(starter->CanPurchase(), steps[s].canPurchase);
        EXPECT_TRUE(diamonds->CanPurchase());
    }
}

TEST_F(StoreTest, AStartForgetsThePurchasedMarkOnceTheCooldownHasPassed) {
    Ready();
    store->OnGameFullyLoaded();
    service->Pay("diamonds_100", "t1");
    service->Pay("starter_pack", "t2");
    EXPECT_TRUE(diamonds->Purchased());
    // Calling Initialize again stands for the next start of the game. Diamonds have no cooldown,
    // so their mark goes at once; the starter pack keeps its mark for as long as it cannot be
    // bought again.
    store->Initialize();  // a start within the starter's cooldown
    EXPECT_FALSE(diamonds->Purchased());
    EXPECT_TRUE(starter->Purchased());
    // The new start also drops what the service had told about the product, until the service
    // reports it again.
    EXPECT_FALSE(diamonds->metadata());
    // One second more than the cooldown, since at exactly 600 s it still holds.
    clock.Advance(601);
    store->Initialize();
    EXPECT_FALSE(starter->Purchased());
}

TEST_F(StoreTest, ThePlaceholderPanelHidesItsPurchasePanel) {
    Engine::GameObject* root = Engine::GameObject::Create("MockStore");
    Engine::GameObject* panel = Engine::GameObject::Create("PurchasePanel");
    panel->transform().SetParent(&root->transform(), false);
    Engine::GameObject* activate = Engine::GameObject::Create("ActivatePanel");
    auto* activateRect = activate->AddComponent<Engine::RectTransform>();
    auto* mock = root->AddComponent<MockStore>();
    mock->purchasePanel = Engine::Handle<Engine::GameObject>(panel);
    mock->activatePanel = Engine::Handle<Engine::RectTransform>(activateRect);
    mock->Initialize();
    mock->OnBuyButtonClicked();
    // Checked after both Initialize and the click, so the test does not tell which of the two
    // hides the panel or places the other one.
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(activateRect->anchoredPosition(), Engine::Vector2(0, -300));
}

}  // namespace
}  // namespace Torvask::Testing
