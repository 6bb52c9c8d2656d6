#pragma once

#include <functional>

class TMdiForm;

// Opens the sales window for the user who has just logged in: the login calls
// this as its last step, once the current user's name and type are set on
// the login window. The login window stays open beneath it.
void SatisEkraniniAc(TMdiForm *mdiForm);

namespace SatisEkrani {

// Tests put a recorder in place of the opening; an empty function restores
// the real one. Returns the one installed before.
using Acici = std::function<void(TMdiForm *mdiForm)>;
Acici setTestAcici(Acici acici);

} // namespace SatisEkrani
