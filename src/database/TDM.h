// The data module: the one object that owns the database connection, the process-wide values and the
// datasets that more than one window uses. The program's entry creates one and hands it on; tests create
// their own over a fixture database.
#pragma once

#include <memory>
#include <string>

namespace ui {
class UserInterface;
}

class TDM {
public:
    // exeFolder: where zunt.ini and AUDESP.INI lie (the program passes its own folder).
    TDM(std::string exeFolder, ui::UserInterface& ui);
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    const std::string& ExeFolder() const { return exeFolder_; }
    ui::UserInterface& UI() const { return ui_; }

    // Records a written file at the end of the recent-files list (each path once).
    void XML_RECENTES(const std::string& ARQUIVO);

private:
    std::string exeFolder_;
    ui::UserInterface& ui_;
    struct Impl;
    std::unique_ptr<Impl> d_;
};
