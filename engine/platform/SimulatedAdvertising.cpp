/*
 * Plays the part of an advertising network: loads take time and may fail, and shown advertisements
 * are placeholders. Requests put timed calls into due_; in the PollInput phase DeliverDue
 * publishes the current time, and the worker thread runs the calls that are due against the
 * listener while the frame waits for it. The mutex guards the listener, the unit states, the queue
 * and the two time marks. Settings, random numbers and placeholder handles are used without it, on
 * the side that makes the requests. InitializeSdk must run before anything is delivered, because
 * it starts the worker.
 */
#include "engine/platform/SimulatedAdvertising.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {

// The service the frame hooks talk to: the one constructed last, or null.
std::atomic<SimulatedAdvertising*> active{nullptr};

// The hooks are added once for the process and look up the active service each time they run, so
// they hold no pointer to a service that is gone.
void InstallHooks() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    Runtime::AddHook(FramePhase::PollInput, [] {
        if (SimulatedAdvertising* service = active.load())
            service->DeliverDue(Time::realtimeSinceStartupAsDouble());
    });
    Runtime::AddHook(FramePhase::Reset, [] {
        if (SimulatedAdvertising* service = active.load())
            service->Stop();
    });
}

// An absent key is a success that leaves the value as it was, which is how defaults survive. Both
// bounds are allowed values.
bool ReadNumber(const nlohmann::json& object, const char* key, float low, float high, float& value,
                std::string& error) {
    const auto found = object.find(key);
    if (found == object.end())
        return true;
    if (!found->is_number() || found->get<float>() < low || found->get<float>() > high) {
        error =
            std::string("\"") + key + "\" must be a number from " + std::to_string(low) + " to " + std::to_string(high);
        return false;
    }
    value = found->get<float>();
    return true;
}

bool ReadFormat(const nlohmann::json& section, const char* name, SimulatedAdvertising::FormatSettings& format,
                std::string& error) {
    const auto found = section.find(name);
    if (found == section.end())
        return true;
    if (!found->is_object()) {
        error = std::string("\"") + name + "\" must be an object";
        return false;
    }
    const nlohmann::json& object = *found;
    // ReadNumber writes to a float, so the revenue goes through one and back; it starts from the
    // current value in case the key is absent.
    float revenue = static_cast<float>(format.revenue);
    if (!ReadNumber(object, "fill", 0, 1, format.fill, error) ||
        !ReadNumber(object, "showFailure", 0, 1, format.showFailure, error) ||
        !ReadNumber(object, "showLength", 0, 600, format.showLength, error) ||
        !ReadNumber(object, "revenue", 0, 1000, revenue, error)) {
        error = std::string(name) + ": " + error;
        return false;
    }
    format.revenue = revenue;
    // The latency: seconds, or [shortest, longest] drawn between.
    if (const auto latency = object.find("latency"); latency != object.end()) {
        if (latency->is_number() && latency->get<float>() >= 0) {
            // A single number sets both ends: 2 means two seconds for every load, while [1, 3]
            // spreads the loads between one and three.
            format.latencyMin = format.latencyMax = latency->get<float>();
        } else if (latency->is_array() && latency->size() == 2 && (*latency)[0].is_number() &&
                   (*latency)[1].is_number() && (*latency)[0].get<float>() >= 0 &&
                   (*latency)[1].get<float>() >= (*latency)[0].get<float>()) {
            format.latencyMin = (*latency)[0].get<float>();
            format.latencyMax = (*latency)[1].get<float>();
        } else {
            error = std::string(name) + ": \"latency\" must be seconds or [shortest, longest]";
            return false;
        }
    }
    return true;
}

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
    }
    return "";
}

// The strip's vertical and horizontal anchors.
std::pair<float, float> Anchors(BannerPlacement placement) {
    // Vertical runs from 0 at the bottom to 1 at the top, horizontal from 0 at the left to 1 at
    // the right, so TopRight is {1, 1}.
    switch (placement) {
        case BannerPlacement::TopCenter:
            return {1, 0.5f};
        case BannerPlacement::BottomCenter:
            return {0, 0.5f};
        case BannerPlacement::TopLeft:
            return {1, 0};
        case BannerPlacement::TopRight:
            return {1, 1};
        case BannerPlacement::BottomLeft:
            return {0, 0};
        case BannerPlacement::BottomRight:
            return {0, 1};
        case BannerPlacement::Centered:
            return {0.5f, 0.5f};
    }
    return {0, 0.5f};
}

}  // namespace

bool SimulatedAdvertising::ReadSettings(const nlohmann::json& section, Settings& settings, std::string& error) {
    if (!section.is_object()) {
        error = "\"advertising\" must be an object";
        return false;
    }
    // The reading is done on a copy, so an error in a late section does not leave the caller with
    // half of the new settings.
    Settings read = settings;
    if (const auto seed = section.find("seed"); seed != section.end()) {
        if (!seed->is_number_unsigned()) {
            error = "\"seed\" must be a whole number of 0 or more";
            return false;
        }
        read.seed = seed->get<uint32_t>();
    }
    if (!ReadNumber(section, "initializeLatency", 0, 600, read.initializeLatency, error) ||
        !ReadFormat(section, "banner", read.banner, error) ||
        !ReadFormat(section, "interstitial", read.interstitial, error) ||
        !ReadFormat(section, "rewarded", read.rewarded, error))
        return false;
    settings = read;
    return true;
}

// self_ points to a pointer to this service. Placeholder events hold it weakly, so they can
// outlive the service and find out that it has gone.
SimulatedAdvertising::SimulatedAdvertising() : self_(std::make_shared<SimulatedAdvertising*>(this)) {
    InstallHooks();
    active.store(this);
}

SimulatedAdvertising::~SimulatedAdvertising() {
    // The exchange clears the hook target only if it is still this service; one constructed later
    // stays active. It needs a local variable because a failed exchange overwrites the expected
    // value.
    SimulatedAdvertising* self = this;
    active.compare_exchange_strong(self, nullptr);
    *self_ = nullptr;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // The worker runs calls that use this object, so it has to be woken and joined before the
    // members are destroyed.
    changed_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

void SimulatedAdvertising::SetListener(AdvertisingListener* listener) {
    std::lock_guard lock(mutex_);
    // Work picks up the pointer anew for each call, so a change holds from the next one. While it
    // is null, calls that fall due are dropped.
    listener_ = listener;
}

void SimulatedAdvertising::InitializeSdk() {
    // Starting from the defaults means that a missing file, broken JSON or a refused section
    // leaves exactly these.
    settings_ = Settings();
    const std::filesystem::path file = Content::root() / "settings.json";
    if (std::ifstream stream(file); stream) {
        // The last two arguments turn parse exceptions off and allow comments in the file.
        const nlohmann::json document = nlohmann::json::parse(stream, nullptr, false, true);
        std::string error;
        if (document.is_object() && document.contains("advertising") &&
            !ReadSettings(document["advertising"], settings_, error))
            Log::Error("Advertising settings in " + file.string() + ": " + error + "; the defaults hold");
    }
    // The same seed and the same order of requests give the same fills, failures and latencies.
    random_.seed(settings_.seed);
    {
        std::lock_guard lock(mutex_);
        // A repeated initialisation keeps the running worker. After Stop the thread has been
        // joined, so a new one starts here.
        if (!worker_.joinable()) {
            stopping_ = false;
            worker_ = std::thread([this] { Work(); });
        }
    }
    Schedule(settings_.initializeLatency, [](AdvertisingListener& listener) { listener.OnSdkInitialized(); });
}

void SimulatedAdvertising::CreateBanner(const std::string& unitId, BannerPlacement placement) {
    bannerPlacements_[unitId] = placement;
    Load(AdFormat::Banner, unitId);
}

void SimulatedAdvertising::ShowBanner(const std::string& unitId) {
    // One banner stands at a time, whichever unit it belongs to. Showing does not use up
    // readiness, so a hidden banner can come back without another load.
    if (!IsReady(AdFormat::Banner, unitId) || banner_)
        return;
    const auto [vertical, horizontal] = Anchors(bannerPlacements_[unitId]);
    std::weak_ptr<SimulatedAdvertising*> self = self_;
    AdPlaceholder::Events events;
    events.clicked = [self, unitId] {
        // Two tests: the lock fails once self_ itself is gone, and the inner pointer is null while
        // the destructor is at work.
        if (const auto service = self.lock(); service && *service)
            (*service)->Schedule(0, [unitId](AdvertisingListener& l) { l.OnAdClicked(AdFormat::Banner, unitId); });
    };
    banner_ = Handle<AdPlaceholder>(&AdPlaceholder::ShowBanner(vertical, horizontal, std::move(events)));
    Schedule(0, [info = Revenue(AdFormat::Banner, unitId)](AdvertisingListener& l) {
        l.OnAdRevenuePaid(AdFormat::Banner, info);
    });
}

void SimulatedAdvertising::HideBanner(const std::string&) {
    if (AdPlaceholder* banner = banner_.Get())
        Destroy(&banner->gameObject());
}

void SimulatedAdvertising::Load(AdFormat format, const std::string& unitId) {
    {
        std::lock_guard lock(mutex_);
        UnitState& unit = units_[{format, unitId}];
        // A second request for a unit that is still loading is dropped, so one load gives one
        // answer.
        if (unit.loading)
            return;
        unit.loading = true;
    }
    const FormatSettings& settings = SettingsOf(format);
    // The outcome is settled at the request, not at delivery. Draw stays below 1, so a fill of 1
    // succeeds every time and a fill of 0 fails every time.
    const bool filled = Draw() < settings.fill;
    Schedule(Latency(settings), [this, format, unitId, filled](AdvertisingListener& listener) {
        {
            // The new state is stored before the listener hears of it, and the lock is released
            // first, because a listener that calls IsReady or Load from its callback takes the
            // same mutex.
            std::lock_guard lock(mutex_);
            UnitState& unit = units_[{format, unitId}];
            unit.loading = false;
            unit.ready = filled;
        }
        if (filled) {
            listener.OnAdLoaded(format, unitId);
        } else {
            listener.OnAdLoadFailed(format, unitId, "No fill");
        }
    });
}

void SimulatedAdvertising::ShowFullScreen(AdFormat format, const std::string& unitId) {
    // Failures go through the queue like successes, so the listener is not called from inside
    // ShowFullScreen.
    auto fail = [&](const char* error) {
        Schedule(0, [format, unitId, error](AdvertisingListener& l) { l.OnAdDisplayFailed(format, unitId, error); });
    };
    if (!IsReady(format, unitId))
        return fail("Not ready");
    // Tested before readiness is cleared, so a unit turned away here can still be shown later.
    // Past this point the load is used up, even if the display fails.
    if (showing_)
        return fail("Another advertisement is showing");
    {
        std::lock_guard lock(mutex_);
        units_[{format, unitId}].ready = false;
    }
    const FormatSettings& settings = SettingsOf(format);
    if (Draw() < settings.showFailure)
        return fail("Display failed");

    const bool rewarded = format == AdFormat::Rewarded;
    std::weak_ptr<SimulatedAdvertising*> self = self_;
    // Placeholder events do not call the listener directly; they queue a call for the worker,
    // provided the service still exists.
    auto later = [self](Call call) {
        if (const auto service = self.lock(); service && *service)
            (*service)->Schedule(0, std::move(call));
    };
    AdPlaceholder::Events events;
    events.clicked = [later, format, unitId] {
        later([format, unitId](AdvertisingListener& l) { l.OnAdClicked(format, unitId); });
    };
    if (rewarded) {
        // The reward hangs on the end of the countdown, not on closing, and an interstitial has no
        // such event.
        events.countdownEnded = [later, unitId] {
            later([unitId](AdvertisingListener& l) { l.OnRewardReceived(unitId); });
        };
    }
    events.closed = [later, format, unitId] {
        later([format, unitId](AdvertisingListener& l) { l.OnAdHidden(format, unitId); });
    };
    showing_ = Handle<AdPlaceholder>(
        &AdPlaceholder::ShowFullScreen(rewarded ? "Rewarded advertisement" : "Interstitial advertisement",
                                       settings.showLength, rewarded, std::move(events)));
    // Both notices share one queue entry, so the revenue follows the display with nothing in
    // between.
    Schedule(0, [format, unitId, info = Revenue(format, unitId)](AdvertisingListener& l) {
        l.OnAdDisplayed(format, unitId);
        l.OnAdRevenuePaid(format, info);
    });
}

bool SimulatedAdvertising::IsReady(AdFormat format, const std::string& unitId) {
    std::lock_guard lock(mutex_);
    const auto found = units_.find({format, unitId});
    return found != units_.end() && found->second.ready;
}

const SimulatedAdvertising::FormatSettings& SimulatedAdvertising::SettingsOf(AdFormat format) const {
    switch (format) {
        case AdFormat::Banner:
            return settings_.banner;
        case AdFormat::Interstitial:
            return settings_.interstitial;
        case AdFormat::Rewarded:
            break;
    }
    return settings_.rewarded;
}

void SimulatedAdvertising::Schedule(double delay, Call call) {
    const double due = Time::realtimeSinceStartupAsDouble() + delay;
    std::lock_guard lock(mutex_);
    // The counter breaks ties: calls due at the same time run in the order they were scheduled,
    // (5.0, 7) before (5.0, 8).
    due_.emplace(std::make_pair(due, scheduled_++), std::move(call));
}

float SimulatedAdvertising::Draw() {
    // 16777216 is 2 to the 24th, the range left when a 32-bit number loses its low eight bits. A
    // float holds such integers exactly, so the result cannot round up to 1; 0x80000000 gives 0.5.
    return static_cast<float>(random_() >> 8) / 16777216.0f;
}

float SimulatedAdvertising::Latency(const FormatSettings& format) {
    // With ends of 1 and 3, a draw of 0.25 gives 1.5 seconds. Equal ends still use up a draw, so
    // changing a latency does not shift the random sequence.
    return format.latencyMin + (format.latencyMax - format.latencyMin) * Draw();
}

AdInfo SimulatedAdvertising::Revenue(AdFormat format, const std::string& unitId) const {
    return {unitId, SettingsOf(format).revenue, kNetworkName, "", FormatName(format)};
}

void SimulatedAdvertising::DeliverDue(double now) {
    std::unique_lock lock(mutex_);
    // Without a worker nothing would move delivered_ forward and the wait below would not end. A
    // time already published brings no new work.
    if (!worker_.joinable() || now <= published_)
        return;
    published_ = now;
    changed_.notify_all();
    // The wait gives up the mutex, so the worker can run. The calling thread stands still until
    // the due calls are done, so a listener must not wait for that thread in a callback.
    changed_.wait(lock, [&] { return delivered_ >= now || stopping_; });
}

void SimulatedAdvertising::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // Joined without holding the mutex, which the worker needs in order to see stopping_ and
    // return.
    if (worker_.joinable())
        worker_.join();
    std::lock_guard lock(mutex_);
    due_.clear();
    units_.clear();
    // Back below zero, so that a first published time of 0 still counts as new.
    published_ = delivered_ = -1;
    // Cleared after the join; any earlier and the worker could miss the request to stop. The
    // settings and the listener stay.
    stopping_ = false;
    bannerPlacements_.clear();
    showing_ = {};
    banner_ = {};
}

void SimulatedAdvertising::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [&] { return stopping_ || published_ > delivered_; });
        if (stopping_)
            return;
        const double now = published_;
        while (!due_.empty() && due_.begin()->first.first <= now) {
            // The call leaves the queue before the mutex is released, since it may schedule others
            // while it runs. One that it adds with a due time up to now still runs in this round.
            Call call = std::move(due_.begin()->second);
            due_.erase(due_.begin());
            AdvertisingListener* listener = listener_;
            lock.unlock();
            if (listener)
                call(*listener);
            lock.lock();
            // Stopping may have been requested while the call ran without the mutex.
            if (stopping_)
                return;
        }
        // Set once nothing due is left; this is what DeliverDue waits for.
        delivered_ = now;
        changed_.notify_all();
    }
}

}  // namespace Engine
