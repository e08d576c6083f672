// "Acerto do Cadastro de Planejamento": the marks of the planning registers for the Cadastro Planejamento
// resend (ReenvioPlanejamento does the work). The planning window opens it from "Envio de Cadastros". The
// user picks a register, adds rows through its chooser (the program and action look-ups, the legislation
// editor) or the whole register, and removes the selected row or every mark of the register.
#pragma once

#include <QDialog>
#include <functional>

#include "dialogs/ReenvioPlanejamento.h"

class Grade;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStatusBar;
class TDM;

class TFrmCadPlanej : public QDialog {
  public:
    TFrmCadPlanej(TDM& dm, QWidget* pai = nullptr);

    ReenvioPlanejamento Reenvio;
    QComboBox* COMBOTIPO;    // the register, none chosen at start
    QLabel* LbStatus;        // "Status do Envio", hidden
    QComboBox* cbTipo;       // "INCLUSÃO", "ALTERAÇÃO", hidden
    QPushButton* RzBitBtn3;  // "Adicionar"
    QPushButton* RzBitBtn1;  // "Remover"
    QCheckBox* CkAdiciona;
    Grade* DBGrid1;
    QStatusBar* StatusBar1;
    QPushButton* BitBtn2;  // "Fechar"

    // Shows a chooser modally; true for its OK result. Tests answer in its place.
    std::function<bool(QDialog&)> Exibe = [](QDialog& d) { return d.exec() == QDialog::Accepted; };

    void COMBOTIPOChange();
    void RzBitBtn3Click();
    void RzBitBtn1Click();

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void Lista();
    TDM& dm_;
};
