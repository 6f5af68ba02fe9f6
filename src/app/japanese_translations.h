#pragma once

namespace zelvora {

// Qt's own dialogs (file, print, page setup) in Japanese: Qt's translations when installed,
// and the few print-dialog texts that these leave in English.
void InstallJapaneseTranslations();

}  // namespace zelvora
