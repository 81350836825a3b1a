/*
 * Hands one registry to the service types in turn, and each adds its own entry under a name of its
 * choosing. No state is kept here, and the registry is the only thing the calls share. Most types
 * do this through a static Reflect, while the analytics providers and product events go through
 * free functions that take the same registry.
 */
#include "services/ServiceTypes.h"

#include "services/ads/AbstractMediation.h"
#include "services/ads/AdMockScreens.h"
#include "services/ads/Ads.h"
#include "services/ads/AdsTestPanel.h"
#include "services/ads/DummyMediation.h"
#include "services/ads/EditorAds.h"
#include "services/ads/EditorMediation.h"
#include "services/ads/MediationAdapter.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsMediator.h"
#include "services/analytics/AnalyticsProviders.h"
#include "services/config/Config.h"
#include "services/config/RemoteConfig.h"
#include "services/levels/LevelData.h"
#include "services/levels/LevelManager.h"
#include "services/missions/Mission.h"
#include "services/missions/MissionChestData.h"
#include "services/missions/MissionGroup.h"
#include "services/missions/MissionLauncher.h"
#include "services/notifications/NotificationManager.h"
#include "services/privacy/PrivacyInitialization.h"
#include "services/rewards/ApplicationResumeRaiser.h"
#include "services/rewards/DailyReward.h"
#include "services/rewards/OfflineReward.h"
#include "services/shop/ChestShopData.h"
#include "services/shop/CurrencyTracker.h"
#include "services/shop/FreeTakeOffer.h"
#include "services/shop/GoldPackData.h"
#include "services/store/MockStore.h"
#include "services/store/ProductData.h"
#include "services/store/ProductEvents.h"
#include "services/store/Store.h"

namespace Torvask::Services {

// A service type that content must be able to name needs its call in this list, unless another
// type's Reflect already registers it, as happens with the mock screens.
void RegisterTypes(Engine::Registry& registry) {
    Config::Reflect(registry);
    ReflectAnalyticsProviders(registry);
    Analytics::Reflect(registry);
    AnalyticsMediator::Reflect(registry);
    RemoteConfig::Reflect(registry);
    // Also registers the BannerPosition enum, so its value names are in the registry before Ads
    // adds its field of that type.
    AbstractMediation::Reflect(registry);
    MediationAdapter::Reflect(registry);
    DummyMediation::Reflect(registry);
    EditorMediation::Reflect(registry);
    EditorAds::Reflect(registry);
    // One call covers four classes: the base screen and the banner, interstitial and reward
    // screens derived from it. Those three therefore have no lines of their own.
    AdMockScreen::Reflect(registry);
    // The Ads entry has fields that point to an AbstractMediation and to Config objects, both
    // registered further up.
    Ads::Reflect(registry);
    AdsTestPanel::Reflect(registry);
    NotificationManager::Reflect(registry);
    LevelSystem::LevelData::Reflect(registry);
    LevelSystem::LevelManager::Reflect(registry);
    PrivacyInitialization::Reflect(registry);
    MissionChestData::Reflect(registry);
    Mission::Reflect(registry);
    MissionGroup::Reflect(registry);
    MissionLauncher::Reflect(registry);
    DailyReward::Reflect(registry);
    OfflineReward::Reflect(registry);
    ApplicationResumeRaiser::Reflect(registry);
    FreeTakeOffer::Reflect(registry);
    GoldPackData::Reflect(registry);
    ChestShopData::Reflect(registry);
    CurrencyTracker::Reflect(registry);
    ReflectProductEvents(registry);
    ProductData::Reflect(registry);
    Store::Reflect(registry);
    MockStore::Reflect(registry);
}

}  // namespace Torvask::Services
