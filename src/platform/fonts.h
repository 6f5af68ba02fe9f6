#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace zelvora::fonts {

// Maps the Windows Japanese face names a settings document may name ("ＭＳ ゴシック", "OCRB", ...)
// to the installed faces that draw them. Call once after the application object exists.
void RegisterSubstitutions();

// The face used when a font list has no selection: IPAGothic, or the first installed Japanese
// sans face.
QString DefaultFace();

// The installed face that draws name (name itself when installed), or empty when none does.
QString InstalledFaceFor(const QString& name);

// The family a control's font should name to show a Windows face: the installed stand-in that
// RegisterSubstitutions maps it to, else name itself. A family the font database lacks costs a
// fallback search for every script the first time it is drawn, which a window pays at start.
QString DisplayFamily(const QString& name);

// The face the program's windows are drawn in, as the original names it for its windows: the
// installed stand-in for "ＭＳ Ｐゴシック", at the size and style of base (the desktop's font).
QFont WindowFont(QFont base);

// Makes WindowFont the application's font: every window in its face from the start. A control
// born in another face and then put in its window would measure and lay out its text twice,
// which costs the first window a good part of its start. Call once after the application
// object exists and before any window.
void UseWindowFontThroughout();

// Installed font families, sorted (the "printer's font list").
QStringList InstalledFaces();

}  // namespace zelvora::fonts
