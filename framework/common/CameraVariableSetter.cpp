/*
 * Hands its camera handle to a shared variable once; without a variable nothing happens.
 */
#include "framework/common/CameraVariableSetter.h"

#include "framework/variables/Variables.h"

namespace Kelvane::Common {

void CameraVariableSetter::Initialize() {
    BaseMono::Initialize();
    if (variable)
        variable->SetValue(camera);
}

}  // namespace Kelvane::Common
