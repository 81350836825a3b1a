// The desktop purchase service: its settings, answers made at input polling once their latency has passed in real
// time, the catalogue's availability and prices, the three outcomes, purchases kept in the data folder until
// confirmed and handed again at the next start, and a file that cannot be read.
#include "engine/platform/DesktopPurchaseService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

namespace Engine {
namespace {

// Notes every answer as a line and answers paid purchases as told.
class Listener : public PurchaseListener {
public:
    // Keeps the controller, which stays null until the start succeeds, so tests wait for
    // "initialized" before they buy. The deferred handler is installed here because a deferral has
    // no method of its own on the listener; it captures this listener.
    void OnInitialized(PurchaseController& c, PurchaseExtensions& e) override {
        controller = &c;
        e.SetDeferredHandler([this](const StoreProduct& product) { heard.push_back("deferred " + product.id); });
        heard.push_back("initialized");
    }
    void OnInitializeFailed(PurchaseFailure reason, const std::string& message) override {
        heard.push_back(std::string("failed to start ") + PurchaseFailureName(reason) + ": " + message);
    }
    // The returned answer decides what happens to the open purchase: Complete takes it out of the
    // file, Pending leaves it there until ConfirmPendingPurchase names it.
    PurchaseAnswer ProcessPurchase(const Purchase& purchase) override {
        heard.push_back("paid " + purchase.productId + " " + purchase.transactionId);
        return answer;
    }
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailure reason) override {
        heard.push_back("failed " + product.id + " " + PurchaseFailureName(reason));
    }
    // Hands over the notes and empties the list in one step, so each expectation covers just what
    // was heard since the previous Take.
    std::vector<std::string> Take() { return std::exchange(heard, {}); }

    PurchaseController* controller = nullptr;
    PurchaseAnswer answer = PurchaseAnswer::Complete;
    std::vector<std::string> heard;
};

class DesktopPurchaseServiceTest : public Testing::EngineTest {
protected:
    // The data path is set inside a fresh folder before any service starts, so no purchases are
    // left from an earlier test.
    void SetUp() override {
        EngineTest::SetUp();
        folder = Testing::FreshTempFolder("purchases");
        Application::SetPersistentDataPath((folder / "data").string());
        // The default for the tests: two priced products and a latency of 0.5 s, which is 30
        // frames as Wait counts them. A test that needs other settings calls Settings again before
        // Start.
        Settings(R"({ "catalogue": { "app.gems": "$0.99", "app.pack": "$4.99" }, "latency": 0.5 })");
    }
    void TearDown() override {
        Runtime::Reset();
        Content::Release();
        EngineTest::TearDown();
    }

    // The content folder's settings.json holds this "purchases" section.
    void Settings(const std::string& section) {
        // Creating a folder that already exists is no error, so a test may call this again to
        // replace the section.
        std::filesystem::create_directories(folder / "content");
        // The temporary stream is destroyed at the end of this statement, which closes the file
        // before Load reads it.
        std::ofstream(folder / "content" / "settings.json") << R"({ "purchases": )" << section << " }";
        // Load reports no error even for a section of the wrong kind; that comes out later, when
        // the service starts.
        EXPECT_TRUE(Content::Load(folder / "content").empty());
    }
    // A service with the gems, the pack and a product the catalogue does not list, started with the listener.
    void Start() {
        // The gems have an id for two stores. The service takes the AppleAppStore one, so the
        // catalogue in the settings must use "app.gems" and not "g".
        service.AddProduct("gems", ProductType::Consumable, {{"AppleAppStore", "app.gems"}, {"GooglePlay", "g"}});
        service.AddProduct("pack", ProductType::Consumable, {{"AppleAppStore", "app.pack"}});
        service.AddProduct("unsold", ProductType::NonConsumable, {{"AppleAppStore", "app.unsold"}});
        service.Initialize(listener);
    }
    // Counts 60 frames to a second. The added half rounds to the nearest frame, so that a product
    // just under a whole number loses none: 0.55 s gives 33 frames and 0.45 s gives 27.
    static void Wait(float seconds) { StepFrames(static_cast<int>(seconds * 60 + 0.5f)); }

    std::filesystem::path folder;
    DesktopPurchaseService service;
    Listener listener;
};

TEST_F(DesktopPurchaseServiceTest, SettingsOfTheWrongKindAreRefused) {
    const struct {
        const char* section;
        const char* error;
    } cases[] = {
        {R"({ "outcome": "deferral", "latency": 0 })", ""},
        {R"([])", "\"purchases\" must be an object"},
        {R"({ "catalogue": ["app.gems"] })", "\"catalogue\" must map store ids to price texts"},
        {R"({ "catalogue": { "app.gems": 0.99 } })", "the price of \"app.gems\" must be a text"},
        {R"({ "outcome": "refund" })", "\"outcome\" must be \"success\", \"failure\" or \"deferral\""},
        {R"({ "latency": -1 })", "\"latency\" must be a number of seconds from 0 to 600"},
    };
    // An empty error text marks a row that must be accepted. Its latency of 0 is the lower end of
    // the allowed range.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        DesktopPurchaseService::Settings settings;
        std::string error;
        // The return value and the message must agree: true with an untouched message, or false
        // with the exact text.
        EXPECT_EQ(DesktopPurchaseService::ReadSettings(nlohmann::json::parse(c.section), settings, error),
                  std::string(c.error).empty());
        EXPECT_EQ(error, c.error);
    }

    // The same message must reach the game through OnInitializeFailed when the service reads the
    // section itself.
    Settings(R"({ "latency": "soon" })");
    Start();
    Wait(0.6f);
    EXPECT_EQ(listener.Take(), std::vector<std::string>{
                                   "failed to start ServiceUnavailable: \"latency\" must be a number of seconds from 0 "
                                   "to 600"});
}

TEST_F(DesktopPurchaseServiceTest, AnswersComeAtInputPollingOnceTheLatencyHasPassed) {
    Start();
    // 27 frames are 0.45 s, short of the latency; the next 6 bring it to 0.55 s, just past it.
    Wait(0.45f);
    EXPECT_TRUE(listener.heard.empty());
    Wait(0.1f);
    ASSERT_EQ(listener.Take(), std::vector<std::string>{"initialized"});
    const StoreProduct* gems = listener.controller->FindProduct("gems");
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->storeSpecificId, "app.gems");
    EXPECT_TRUE(gems->availableToPurchase);
    EXPECT_EQ(gems->localizedPriceString, "$0.99");
    // A product that was added but is missing from the catalogue is still found, without a price
    // and not for sale. An id that was never added gives null.
    const StoreProduct* unsold = listener.controller->FindProduct("unsold");
    EXPECT_FALSE(unsold->availableToPurchase);
    EXPECT_EQ(unsold->localizedPriceString, "");
    EXPECT_EQ(unsold->type, ProductType::NonConsumable);
    EXPECT_EQ(listener.controller->FindProduct("other"), nullptr);

    // The refused purchase comes first and uses up no transaction number, so the gems still get
    // desktop-1. Both answers arrive in the order of the requests.
    listener.controller->InitiatePurchase("unsold");
    listener.controller->InitiatePurchase("gems");
    // Paid at once: the purchase is in the file before the game hears of it.
    EXPECT_EQ(DesktopPurchaseService::ReadOpenPurchases().size(), 1u);
    Wait(0.55f);
    EXPECT_EQ(listener.Take(), (std::vector<std::string>{"failed unsold ProductUnavailable", "paid gems desktop-1"}));
    EXPECT_TRUE(DesktopPurchaseService::ReadOpenPurchases().empty());  // answered complete
}

TEST_F(DesktopPurchaseServiceTest, APendingPurchaseStaysUntilConfirmedAndReturnsAtTheNextStart) {
    Start();
    Wait(0.55f);
    listener.Take();
    listener.answer = PurchaseAnswer::Pending;
    listener.controller->InitiatePurchase("gems");
    listener.controller->InitiatePurchase("pack");
    Wait(0.55f);
    EXPECT_EQ(listener.Take(), (std::vector<std::string>{"paid gems desktop-1", "paid pack desktop-2"}));
    // Both the product and the transaction identify the purchase; the pack's entry must stay.
    listener.controller->ConfirmPendingPurchase({"gems", "desktop-1"});
    ASSERT_EQ(DesktopPurchaseService::ReadOpenPurchases().size(), 1u);

    // The game ends; the next start hands the open one again after its start.
    Runtime::Reset();
    Content::Load(folder / "content");
    // The listener still answers Pending, so the pack handed over again remains in the file until
    // it is confirmed below.
    Start();
    Wait(0.55f);
    EXPECT_EQ(listener.Take(), (std::vector<std::string>{"initialized", "paid pack desktop-2"}));
    listener.controller->ConfirmPendingPurchase({"pack", "desktop-2"});
    EXPECT_TRUE(DesktopPurchaseService::ReadOpenPurchases().empty());
    // Transaction numbers go on from the file's.
    listener.answer = PurchaseAnswer::Complete;
    // No purchase is open now, yet the count goes on at 3: the file keeps the next number apart
    // from the open entries.
    listener.controller->InitiatePurchase("gems");
    Wait(0.55f);
    EXPECT_EQ(listener.Take(), std::vector<std::string>{"paid gems desktop-3"});
}

TEST_F(DesktopPurchaseServiceTest, FailuresAndDeferralsPayNothing) {
    for (const char* outcome : {"failure", "deferral"}) {
        SCOPED_TRACE(outcome);
        Runtime::Reset();
        Settings(std::string(R"({ "catalogue": { "app.gems": "$0.99" }, "latency": 0, "outcome": ")") + outcome +
                 "\" }");
        Start();
        // With a latency of 0 one frame is enough for an answer.
        StepFrames(1);
        // Drops the "initialized" note, leaving just the outcome of the purchase to compare.
        listener.Take();
        listener.controller->InitiatePurchase("gems");
        StepFrames(1);
        EXPECT_EQ(listener.Take(),
                  std::vector<std::string>{std::string(outcome) == "failure" ? "failed gems PaymentDeclined"
                                                                             : "deferred gems"});
        EXPECT_TRUE(DesktopPurchaseService::ReadOpenPurchases().empty());
    }
}

TEST_F(DesktopPurchaseServiceTest, AFileThatCannotBeReadIsMovedAsideAndLogged) {
    const std::filesystem::path file = DesktopPurchaseService::FilePath();
    std::filesystem::create_directories(file.parent_path());
    // The entry names a product but no transaction. The next number of 4 is there to show whether
    // any of the file is still used.
    std::ofstream(file) << R"({ "next": 4, "open": [ { "product": "gems" } ] })";
    // Must exist before Start, since the file is read and the message logged during Start, before
    // any frame runs.
    LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains("purchases.json cannot be read (an entry without a product and a transaction); moved to",
                             LogLevel::Error));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".unreadable"));
    Wait(0.55f);
    EXPECT_EQ(listener.Take(), std::vector<std::string>{"initialized"});
    listener.controller->InitiatePurchase("gems");
    Wait(0.55f);
    // The number is 1, not 4: nothing is taken over from the file that was moved aside.
    EXPECT_EQ(listener.Take(), std::vector<std::string>{"paid gems desktop-1"});
}

}  // namespace
}  // namespace Engine
