#pragma once

#include <string>

namespace Engine {

// The device's identity for services: the platform the game runs on, and a unique identifier made once per data
// folder (device-id) and kept there.
class DeviceIdentifier {
public:
    enum class Platform { Desktop, Android, IPhone };

    static Platform platform();
    // Hosts and tests that stand in for a phone.
    static void SetPlatform(Platform platform);

    // 32 lower-case hexadecimal digits; made and saved on first use. When it cannot be saved it holds for the run.
    static std::string UniqueIdentifier();
};

}  // namespace Engine
