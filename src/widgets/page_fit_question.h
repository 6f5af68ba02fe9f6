#pragma once

class QWidget;

namespace zelvora {

class AppPrinter;
struct PageFit;

// Before printing on printer: when the job's slip would not fit the printable area of the paper
// in use (fit, as the job finds it on the printer), asks whether to print it as it is, to turn
// the paper (offered when that helps; it turns the printer's paper) or to cancel. True when
// printing may go on. Never cut silently: every print command asks this first.
bool ConfirmPageFit(QWidget* parent, AppPrinter& printer, const PageFit& fit);

// The same before writing pages of the slip's own size, which are never turned.
bool ConfirmSlipPageFit(QWidget* parent, const PageFit& fit);

}  // namespace zelvora
