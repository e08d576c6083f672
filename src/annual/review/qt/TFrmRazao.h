// The ledger window: the account (with the chart search), the period, an application-code group and code and
// an entity; "Ok" prints the ledger of the journal entries they choose. The review window fills it and
// presses "Ok" without showing it.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "annual/review/Razao.h"
#include "platform/report/Report.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TDM;

class TFrmRazao : public QDialog {
  public:
    explicit TFrmRazao(TDM& dm, QWidget* pai = nullptr);

    QLineEdit* dbbalco;
    QPushButton* btnconsulta;
    QLabel* Titco;
    QLineEdit *de, *ate;
    QLineEdit *edVingrupo, *edVinCodigo;
    QLabel *LGRUPO, *LCODIGO;
    QPushButton* btnconsultaPre;
    QLineEdit* editempresa;
    QLabel* LABELEMPRESA;
    QPushButton* SpeedButton1;
    QPushButton *btnok, *btncancel;

    // Where the ledger goes: the print preview (at 80 %); tests write it to PDF instead.
    std::function<void(const report::Report&)> IMPRIME;

    void dbbalcoExit();
    void btnconsultaClick();
    void edVingrupoExit();
    void edVinCodigoExit();
    void btnconsultaPreClick();
    void editempresaExit();
    void SpeedButton1Click();
    void btnokClick();

    // The account field's code without the mask's dots.
    std::string Conta() const;
    void PoeConta(const std::string& balco);

  private:
    TDM& dm_;
    bool conferindo_ = false;  // a look-up opened by a field's check does not check the field again
};
