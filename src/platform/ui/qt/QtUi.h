// The screen interface over Qt Widgets: the program's message boxes, the wait window TFrmAguarde, the file and
// folder dialogs, the processing of pending events and the end of the program.
#pragma once

#include <QString>
#include <string>

#include "platform/ui/UserInterface.h"

class QWidget;
class QMessageBox;
class QFileDialog;

namespace ui {

// Qt's text of one of our messages: "\r" (the line break of the program's texts) becomes a line feed.
QString TextoQt(const std::string& text);

class QtUi : public UserInterface {
public:
    // appTitle: the application's title, shown on the plain messages.
    explicit QtUi(std::string appTitle);

    Button Show(const Message& m) override;
    std::unique_ptr<WaitWindow> Wait(const std::string& step) override;
    void ProcessMessages() override;
    void Terminate() override;
    bool Terminating() const override { return terminating_; }
    std::string OpenFile(const std::string& title, const std::string& filter, const std::string& folder) override;
    std::string SaveFile(const std::string& title, const std::string& filter, const std::string& folder,
                         const std::string& name) override;
    std::string ChooseFolder(const std::string& title, const std::string& folder) override;

    // The window the boxes and dialogs are centred on (the main window once it exists).
    void SetOwner(QWidget* owner) { owner_ = owner; }
    // Builds the box of a message without showing it (the tests look at it; Show runs it modally). A text
    // longer than the screen of the owner holds is cut, its longest lines first, so the box stays on the
    // screen.
    QMessageBox* MontaCaixa(const Message& m) const;

    enum class Dialogo { Abrir, Salvar, Pasta };
    // Builds a file dialog without showing it (the tests look at it; the file dialogs run it modally): Qt's
    // own dialog, the same on every desktop, whose list shows dates as dd/mm/yyyy whatever the process locale.
    QFileDialog* MontaDialogoArquivo(Dialogo tipo, const std::string& title, const std::string& filter,
                                     const std::string& folder) const;

private:
    std::string appTitle_;
    QWidget* owner_ = nullptr;
    bool terminating_ = false;
};

}  // namespace ui
