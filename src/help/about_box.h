#pragma once

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;

namespace zelvora {

// The About box: the maker, the program's icon, name and version, and a close button.
class AboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit AboutBox(QWidget* parent = nullptr);

    QLabel* Version() const { return version_; }

  private:
    QLabel* version_;
};

// A fresh About box showing the program's version, centred on the screen.
std::unique_ptr<AboutBox> CreateAboutBox(QWidget* parent);
// Shows a fresh About box modally; it is released when it closes.
void ShowAboutBox(QWidget* parent);

// Opens the maker's home page in the user's web browser; false when no browser can open it.
bool OpenHomePage();

}  // namespace zelvora
