#pragma once

class QWidget;

namespace zelvora {

class AppPrinter;
struct PrintScale;

// Before printing on printer: when the slip, shifted by the offsets (0.1 mm) and scaled, would
// not fit the printable area of the paper in use, asks whether to print it as it is, to turn the
// paper (offered when that helps; it turns the printer's paper) or to cancel. True when printing
// may go on. Never cut silently: every print command asks this first.
bool ConfirmPageFit(QWidget* parent, AppPrinter& printer, int leftRightOffset, int topBottomOffset,
                    const PrintScale& scale);

}  // namespace zelvora
