#pragma once

namespace Kelvane::Utils {

class StoreUtils {
public:
    // Opens the game's page in the platform's store.
    static void OpenStore();
};

}  // namespace Kelvane::Utils
