/*
 * Simulates a store by turning the answers to initialisation and purchase requests into closures
 * in due_, which the PollInput hook runs once their time has come. Products are added first;
 * Initialize then sets the listener, the settings and the prices that InitiatePurchase depends on.
 * Paid purchases live in the file alone: each change reads it, alters the list and writes it back.
 * ScriptedPurchaseService has no queue or file and calls the listener directly when a test tells
 * it to.
 */
#include "engine/platform/DesktopPurchaseService.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

// Every live service; the game has one, tests may make more. Never destroyed: the game's service is itself a static
// and leaves this list at exit, after statics made before it are gone.
std::vector<DesktopPurchaseService*>& Live() {
    static auto* live = new std::vector<DesktopPurchaseService*>();
    return *live;
}

// The hooks are added once, with the first service, and look at Live() anew each time, so services
// can come and go without hooks of their own.
void InstallHooks() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    Runtime::AddHook(FramePhase::PollInput, [] {
        // Loops over a copy because an answer may create a service, and the growing list would
        // invalidate the loop's iterators.
        for (DesktopPurchaseService* service : std::vector(Live()))
            service->DeliverDue(Time::realtimeSinceStartupAsDouble());
    });
    Runtime::AddHook(FramePhase::Reset, [] {
        for (DesktopPurchaseService* service : Live())
            service->Stop();
    });
}

// The file that could not be read is kept beside it for a look, and the service goes on without it.
void MoveAside(const std::filesystem::path& path, const std::string& reason) {
    // purchases.json becomes purchases.json.unreadable, replacing an earlier file of that name.
    const std::filesystem::path aside = path.string() + ".unreadable";
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    Log::Error("Purchases: " + path.string() + " cannot be read (" + reason + "); " +
               (error ? "it could not be moved aside: " + error.message() : "moved to " + aside.string()));
}

}  // namespace

bool DesktopPurchaseService::ReadSettings(const Json& section, Settings& settings, std::string& error) {
    if (!section.is_object()) {
        error = "\"purchases\" must be an object";
        return false;
    }
    // Members are read into a copy that is assigned at the very end, so a section with an error
    // leaves the caller's settings as they were.
    Settings read = settings;
    if (const auto catalogue = section.find("catalogue"); catalogue != section.end()) {
        if (!catalogue->is_object()) {
            error = "\"catalogue\" must map store ids to price texts";
            return false;
        }
        // A catalogue in the section replaces the earlier one as a whole; the two are not merged.
        read.catalogue.clear();
        for (auto item = catalogue->begin(); item != catalogue->end(); ++item) {
            if (!item->is_string()) {
                error = "the price of \"" + item.key() + "\" must be a text";
                return false;
            }
            read.catalogue[item.key()] = item->get<std::string>();
        }
    }
    if (const auto outcome = section.find("outcome"); outcome != section.end()) {
        const std::string name = outcome->is_string() ? outcome->get<std::string>() : "";
        if (name == "success") {
            read.outcome = Outcome::Success;
        } else if (name == "failure") {
            read.outcome = Outcome::Failure;
        } else if (name == "deferral") {
            read.outcome = Outcome::Deferral;
        } else {
            error = "\"outcome\" must be \"success\", \"failure\" or \"deferral\"";
            return false;
        }
    }
    if (const auto latency = section.find("latency"); latency != section.end()) {
        // The kind is tested first because reading a text as a float would throw. Both limits are
        // allowed: 0 and 600 pass, 600.5 does not.
        if (!latency->is_number() || latency->get<float>() < 0 || latency->get<float>() > 600) {
            error = "\"latency\" must be a number of seconds from 0 to 600";
            return false;
        }
        read.latency = latency->get<float>();
    }
    settings = read;
    return true;
}

std::string DesktopPurchaseService::FilePath() {
    return (std::filesystem::path(Application::persistentDataPath()) / "purchases.json").string();
}

// Without a file the result is an empty list with numbering from 1, which is also what a file that
// was moved aside gives.
DesktopPurchaseService::File DesktopPurchaseService::ReadFile() {
    File file;
    const std::filesystem::path path = FilePath();
    std::ifstream stream(path);
    if (!stream)
        return file;
    // With exceptions off, broken JSON gives a discarded value. That is not an object, so it takes
    // the same path as a wrong layout.
    const Json document = Json::parse(stream, nullptr, false);
    if (!document.is_object() || !document.contains("next") || !document["next"].is_number_integer() ||
        !document.contains("open") || !document["open"].is_array()) {
        MoveAside(path, "not a purchase list");
        return file;
    }
    for (const Json& entry : document["open"]) {
        if (!entry.is_object() || !entry.contains("product") || !entry["product"].is_string() ||
            !entry.contains("transaction") || !entry["transaction"].is_string()) {
            MoveAside(path, "an entry without a product and a transaction");
            // One bad entry gives up the whole list, including the entries already read.
            return {};
        }
        file.open.push_back({entry["product"].get<std::string>(), entry["transaction"].get<std::string>()});
    }
    file.next = document["next"].get<int64_t>();
    return file;
}

// Writes a complete new file beside the old one and then renames it into place, so a failed write
// leaves the previous list as it was.
void DesktopPurchaseService::WriteFile(const File& file) {
    Json open = Json::array();
    for (const Purchase& purchase : file.open)
        open.push_back({{"product", purchase.productId}, {"transaction", purchase.transactionId}});
    const std::filesystem::path path = FilePath();
    const std::filesystem::path written = path.string() + ".new";
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    {
        // The inner block closes the stream before the rename.
        std::ofstream stream(written, std::ios::binary | std::ios::trunc);
        stream << Json{{"next", file.next}, {"open", open}}.dump(2) << '\n';
        if (!stream.flush()) {
            Log::Error("Purchases: cannot write " + written.string());
            return;
        }
    }
    // This call sets error afresh, so a failure to create the folder does not show up in the check
    // below; it shows when the stream cannot be written.
    std::filesystem::rename(written, path, error);
    if (error)
        Log::Error("Purchases: cannot replace " + path.string() + ": " + error.message());
}

std::vector<Purchase> DesktopPurchaseService::ReadOpenPurchases() {
    return ReadFile().open;
}

DesktopPurchaseService::DesktopPurchaseService() {
    InstallHooks();
    Live().push_back(this);
}

DesktopPurchaseService::~DesktopPurchaseService() {
    std::erase(Live(), this);
}

// Adding an id again replaces its type and store ids instead of making a second product.
void DesktopPurchaseService::AddProduct(const std::string& id, ProductType type, const StoreIds& storeIds) {
    storeIds_[id] = storeIds;
    auto same = std::find_if(products_.begin(), products_.end(), [&](const StoreProduct& p) { return p.id == id; });
    if (same == products_.end())
        same = products_.insert(products_.end(), StoreProduct{.id = id});
    same->type = type;
}

void DesktopPurchaseService::Initialize(PurchaseListener& listener) {
    listener_ = &listener;
    // Starts from the defaults so that nothing stays from an earlier initialisation. If the
    // settings file is missing, cannot be parsed or has no "purchases", the catalogue is empty:
    // initialisation succeeds, but no product can be bought.
    settings_ = Settings();
    std::string error;
    const std::filesystem::path path = Content::root() / "settings.json";
    if (std::ifstream stream(path); stream) {
        // The last argument allows comments in the settings file.
        const Json document = Json::parse(stream, nullptr, false, true);
        if (document.is_object() && document.contains("purchases"))
            ReadSettings(document["purchases"], settings_, error);
    }
    if (!error.empty()) {
        // The rejected section has changed nothing, so this answer comes after the default latency
        // of 0.5 seconds.
        Schedule([this, error] { listener_->OnInitializeFailed(PurchaseFailure::ServiceUnavailable, error); });
        return;
    }
    for (StoreProduct& product : products_) {
        const StoreIds& ids = storeIds_[product.id];
        const auto storeId = ids.find(Purchasing::StoreName());
        // A product without an id for this store is looked up in the catalogue under its own id.
        product.storeSpecificId = storeId != ids.end() ? storeId->second : product.id;
        const auto price = settings_.catalogue.find(product.storeSpecificId);
        product.availableToPurchase = price != settings_.catalogue.end();
        product.localizedPriceString = product.availableToPurchase ? price->second : "";
    }
    // Scheduled before the open purchases, so the game has its controller by the time the first of
    // them is handed over.
    Schedule([this] { listener_->OnInitialized(*this, *this); });
    for (const Purchase& purchase : ReadFile().open)
        Schedule([this, purchase] { HandOver(purchase); });
}

// The pointer leads into products_ and holds until a product is added or Stop clears the list.
const StoreProduct* DesktopPurchaseService::FindProduct(const std::string& id) const {
    const auto found =
        std::find_if(products_.begin(), products_.end(), [&](const StoreProduct& p) { return p.id == id; });
    return found != products_.end() ? &*found : nullptr;
}

void DesktopPurchaseService::InitiatePurchase(const std::string& productId) {
    const StoreProduct* found = FindProduct(productId);
    // The answer runs later, when the pointer may no longer hold, so it carries a copy. For an
    // unknown id the copy is made from the id alone, and the listener still learns which product
    // was asked for.
    const StoreProduct product = found ? *found : StoreProduct{.id = productId};
    if (!product.availableToPurchase) {
        Schedule([this, product] { listener_->OnPurchaseFailed(product, PurchaseFailure::ProductUnavailable); });
        return;
    }
    switch (settings_.outcome) {
        case Outcome::Success: {
            // Paid at once: the purchase stays in the file until the game confirms it.
            File file = ReadFile();
            // The counter is saved along with the purchase, so a confirmed number is not given out
            // again. A new file yields "desktop-1" and stores 2 as next.
            const Purchase purchase{productId, "desktop-" + std::to_string(file.next++)};
            file.open.push_back(purchase);
            WriteFile(file);
            // The file is written before the answer is scheduled. If the game ends in between, the
            // purchase is handed over at the next initialisation.
            Schedule([this, purchase] { HandOver(purchase); });
            return;
        }
        case Outcome::Failure:
            Schedule([this, product] { listener_->OnPurchaseFailed(product, PurchaseFailure::PaymentDeclined); });
            return;
        case Outcome::Deferral:
            // The handler is looked up when the answer is made, so one set in the meantime is
            // used. Nothing is written to the file and the listener is not called.
            Schedule([this, product] {
                if (deferred_)
                    deferred_(product);
            });
            return;
    }
}

// Matches by transaction, since one product may have several open purchases. An unknown or already
// confirmed transaction leaves the file untouched.
void DesktopPurchaseService::ConfirmPendingPurchase(const Purchase& purchase) {
    File file = ReadFile();
    const auto confirmed = std::find_if(file.open.begin(), file.open.end(), [&](const Purchase& open) {
        return open.transactionId == purchase.transactionId;
    });
    if (confirmed == file.open.end())
        return;
    file.open.erase(confirmed);
    WriteFile(file);
}

// With an answer other than Complete the purchase stays in the file until the game calls
// ConfirmPendingPurchase itself. DeliverDue has checked listener_ just before this runs.
void DesktopPurchaseService::HandOver(const Purchase& purchase) {
    if (listener_->ProcessPurchase(purchase) == PurchaseAnswer::Complete)
        ConfirmPendingPurchase(purchase);
}

void DesktopPurchaseService::Schedule(std::function<void()> answer) {
    const double due = Time::realtimeSinceStartupAsDouble() + settings_.latency;
    // The counter orders answers that fall due at the same moment. At time 10 with latency 0.5,
    // two answers get the keys (10.5, 0) and (10.5, 1) and are made in that order.
    due_.emplace(std::make_pair(due, scheduled_++), std::move(answer));
}

void DesktopPurchaseService::DeliverDue(double now) {
    // The conditions are tested again after each answer, because an answer may call Stop, which
    // clears the listener and the queue.
    while (listener_ && !due_.empty() && due_.begin()->first.first <= now) {
        // Moved out and erased before the call, so an answer that stops the service does not
        // destroy the function that is running.
        std::function<void()> answer = std::move(due_.begin()->second);
        due_.erase(due_.begin());
        answer();
    }
}

// The service stays in Live() and can be used again, but its products have to be added anew before
// the next Initialize.
void DesktopPurchaseService::Stop() {
    listener_ = nullptr;
    deferred_ = nullptr;
    due_.clear();
    products_.clear();
    storeIds_.clear();
}

const StoreProduct* ScriptedPurchaseService::FindProduct(const std::string& id) const {
    const auto found =
        std::find_if(products.begin(), products.end(), [&](const StoreProduct& p) { return p.id == id; });
    return found != products.end() ? &*found : nullptr;
}

// Takes the type and store id from what the game has registered so far, so it belongs after
// AddProduct. If an id was registered twice, the later type wins. Offering an id twice adds a
// second entry, and FindProduct keeps returning the first.
void ScriptedPurchaseService::Offer(const std::string& id, const std::string& price, bool available) {
    StoreProduct product{.id = id, .availableToPurchase = available, .localizedPriceString = price};
    for (const Registration& registration : registered) {
        if (registration.id != id)
            continue;
        product.type = registration.type;
        if (const auto storeId = registration.storeIds.find(Purchasing::StoreName());
            storeId != registration.storeIds.end())
            product.storeSpecificId = storeId->second;
    }
    products.push_back(product);
}

// Calls the listener at once, so Initialize must have set it before.
void ScriptedPurchaseService::Fail(const std::string& productId, PurchaseFailure reason) {
    const StoreProduct* found = FindProduct(productId);
    listener->OnPurchaseFailed(found ? *found : StoreProduct{.id = productId}, reason);
}

// Needs no listener, and does nothing when the game has set no deferred handler.
void ScriptedPurchaseService::Defer(const std::string& productId) {
    const StoreProduct* found = FindProduct(productId);
    if (deferred)
        deferred(found ? *found : StoreProduct{.id = productId});
}

}  // namespace Engine
