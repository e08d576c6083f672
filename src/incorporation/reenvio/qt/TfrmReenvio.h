// "..:: Acerta Cadastros para Reenvio ::..": the client's own registers marked for the monthly resend file of
// a month, with "Adicionar" (one row picked in the type's look-up dialog, or the whole register) and
// "Remover" (the selected row's mark, or every mark of the register).
#pragma once

#include <QDialog>
#include <functional>

#include "incorporation/reenvio/MarcaReenvio.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QStatusBar;
class QVBoxLayout;
class Grade;
class TDM;

class TfrmReenvio : public QDialog {
  public:
    explicit TfrmReenvio(TDM& dm, QWidget* pai = nullptr);
    ~TfrmReenvio() override;

    reenvio::ReenvioProprio& Marcacao() { return marcacao_; }

    QComboBox *RzMes, *COMBOTIPO, *cbTipo;
    QCheckBox* CkAdiciona;
    QPushButton *RzBitBtn3, *RzBitBtn1, *BtnFechar;
    QStatusBar* StatusBar1;
    Grade* wwDBGrid1 = nullptr;

    void COMBOTIPOChange();
    void RzBitBtn3Click();  // "Adicionar"
    void RzBitBtn1Click();  // "Remover"

    // The type's look-up dialog: the key of the picked row, or nothing when cancelled. Opens the dialogs of
    // the shell; the tests replace it to answer as a user would.
    std::function<std::optional<std::vector<fb::Value>>(int tipo)> Consulta;

  private:
    std::optional<std::vector<fb::Value>> ConsultaDialogo(int tipo);
    void Mostra();

    TDM& dm_;
    reenvio::ReenvioProprio marcacao_;
    QVBoxLayout* lugarGrade_;
};
