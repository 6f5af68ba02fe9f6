#pragma once

namespace zelvora::fonts {

// Before the application object of a program without windows: Qt's offscreen platform unless
// QT_QPA_PLATFORM names another. On Windows that platform reads fonts from QT_QPA_FONTDIR alone,
// so it is pointed at the system's font folder (and a measure or PDF without fonts would draw
// every character as a box).
void PrepareHeadlessPlatform();

// After the application object: the faces shipped with the Windows program (IPA fonts, OCR-B) are
// loaded from its "fonts" folder where the system lacks them. Nothing on other systems, whose
// packages install them.
void AddShippedFonts();

// Windows keeps the user's folders where the system says, whatever the environment: a program
// started by a test is told through ZELVORA_STANDARD_PATHS_TEST_MODE to use Qt's test folders,
// as the test itself does. Nothing on other systems, whose tests set the XDG folders.
void UseTestFoldersIfAsked();

}  // namespace zelvora::fonts
