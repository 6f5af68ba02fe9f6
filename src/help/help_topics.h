#pragma once

// The help context numbers that windows, controls and menu items answer, each the name of its
// page in src/help/pages ("14001" is 14001.html). Stored as numbers in the controls' help
// property, so a number here must keep its page.
namespace zelvora::help_topic {

inline constexpr int kOverview = 1001;  // Zelvora の概要

// ファイル メニュー and its commands.
inline constexpr int kFileMenu = 3001;
inline constexpr int kNewFile = 3101;
inline constexpr int kOpenFile = 3102;
inline constexpr int kSaveFile = 3104;
inline constexpr int kSaveAsText = 3106;
inline constexpr int kPrint = 3109;
inline constexpr int kPrinterSetup = 3111;
inline constexpr int kExit = 3112;
inline constexpr int kImportSubscriberText = 3113;
inline constexpr int kImportPayerText = 3114;
inline constexpr int kPaperPreview = 3115;
inline constexpr int kPrintHistory = 3116;

// 編集 メニュー and its commands.
inline constexpr int kEditMenu = 4001;
inline constexpr int kUndo = 4101;
inline constexpr int kCut = 4102;
inline constexpr int kCopy = 4103;
inline constexpr int kPaste = 4104;

// 表示 メニュー.
inline constexpr int kViewMenu = 13001;
inline constexpr int kPrintPreview = 13002;

// The main window's pages.
inline constexpr int kTransferPage = 14001;
inline constexpr int kAmountPage = 15001;
inline constexpr int kMessagePage = 16001;
inline constexpr int kRecipientPage = 17001;
inline constexpr int kTextPage = 18001;
inline constexpr int kPrintSettingsPage = 19001;

// The registered books and the print position window.
inline constexpr int kRegisteredPayers = 23001;
inline constexpr int kRegisteredSubscribers = 23002;
inline constexpr int kPrintPositions = 23003;

}  // namespace zelvora::help_topic
