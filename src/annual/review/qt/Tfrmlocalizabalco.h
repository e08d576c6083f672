// The chart-of-accounts search of the ledger window: narrows the chart by code, by words of the title, by
// accounting system, by current-account detail and to the accounts the user entered, shows each account's
// journal balance (of one entity or of all) and what the account is for; OK takes the current account.
#pragma once

#include <QDialog>
#include <string>

#include "annual/review/PesquisaPlano.h"
#include "platform/data/DataSet.h"

class Grade;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDM;

class Tfrmlocalizabalco : public QDialog {
  public:
    explicit Tfrmlocalizabalco(TDM& dm, QWidget* pai = nullptr);

    data::DataSet Query1;
    QLineEdit *editcodigo, *Editnome, *editempresa;
    QComboBox *cbsistema, *dbcorrente;
    QCheckBox* chusuario;
    QPushButton* SpeedButton2;
    QLabel* LABELEMPRESA;  // not shown
    Grade* gridpesquisa;
    QPlainTextEdit* DBMemo1;
    QPushButton *btnok, *btncancel;

    // The account of the current row (what the opener reads on OK).
    std::string balco();
    // Reloads the balances for the entity (all entities when empty), keeping the list's filters.
    void CALCULA_SALDOS(const std::string& ug);

    void editcodigoChange();  // a key released in the code field
    void EditnomeChange();    // a key released in the title field
    void cbsistemaChange();
    void dbcorrenteChange();
    void chusuarioClick();
    void editempresaExit();
    void SpeedButton2Click();

  protected:
    void showEvent(class QShowEvent* e) override;

  private:
    void Lista(const revisao::FiltroPlano& f);
    void TitulosOuTodas(bool comTexto);
    void MostraFuncao();

    TDM& dm_;
    revisao::FiltroPlano filtro_;
};
