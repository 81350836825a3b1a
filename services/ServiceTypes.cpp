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
#include "services/notifications/NotificationManager.h"
#include "services/privacy/PrivacyInitialization.h"

namespace Torvask::Services {

void RegisterTypes(Engine::Registry& registry) {
    Config::Reflect(registry);
    ReflectAnalyticsProviders(registry);
    Analytics::Reflect(registry);
    AnalyticsMediator::Reflect(registry);
    RemoteConfig::Reflect(registry);
    AbstractMediation::Reflect(registry);
    MediationAdapter::Reflect(registry);
    DummyMediation::Reflect(registry);
    EditorMediation::Reflect(registry);
    EditorAds::Reflect(registry);
    AdMockScreen::Reflect(registry);
    Ads::Reflect(registry);
    AdsTestPanel::Reflect(registry);
    NotificationManager::Reflect(registry);
    LevelSystem::LevelData::Reflect(registry);
    LevelSystem::LevelManager::Reflect(registry);
    PrivacyInitialization::Reflect(registry);
}

}  // namespace Torvask::Services
