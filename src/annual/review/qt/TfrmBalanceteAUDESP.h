// The trial-balance review window: shows a month's trial balance of one entity or of all entities, recomputes
// it from the journal, lists its inconsistencies, prints it, and prints an account's ledger on a
// double-click. No command of the main window opens it.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "annual/review/Inconsistencias.h"
#include "annual/review/RevisaoBalancete.h"
#include "platform/report/Report.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TDM;

class TfrmBalanceteAUDESP : public QWidget {
  public:
    explicit TfrmBalanceteAUDESP(TDM& dm, QWidget* pai = nullptr);

    bool CALCULA_MESMO_CODAUDESP = false;
    int CODAUDESP = 0;

    QComboBox *RzMes, *COMBOTIPO;
    QFrame* PAINELEMPRESA;
    QLineEdit* editempresa;
    QPushButton* btnconsultaPre;
    QLabel* LABELEMPRESA;
    QPushButton *btnvisualizar, *btnrecalcular, *btnerros;
    QLineEdit* Edit1;
    QPushButton* btnlocconta;
    QTableWidget* DBGrid1;
    QLabel *DBText1, *DBText2, *DBText3, *DBText4;  // credits, debits, final and initial totals
    QPushButton *BitBtn3, *btncancel;
    QFrame* Perros;
    QPlainTextEdit* Memo1;
    QPushButton *BitBtn1, *BitBtn2;

    // Where the reports go: the print preview; tests write them to PDF instead.
    std::function<void(const report::Report&)> IMPRIME;

    void COMBOTIPOChange();
    void RzMesChange();
    void editempresaExit2();
    void btnconsultaPreClick2();
    void btnvisualizarClick();
    void btnrecalcularClick();
    void btnerrosClick();
    void btnloccontaClick();
    void DBGrid1DblClick();
    void BitBtn3Click();
    void BitBtn1Click();

    const std::vector<revisao::LinhaBalancete>& Linhas() const { return linhas_; }
    const revisao::Totais& Totais() const { return totais_; }
    bool ViewLoaded() const { return carregado_; }

  protected:
    void showEvent(class QShowEvent* e) override;

  private:
    revisao::Visao Visao() const;
    bool ChecagensComuns();
    bool DecideGrupo(bool visualizar);
    void MostraLinhas();
    bool Inconsistencias();
    // The window's reports: portrait, the client's heading and logo, the package as title, these notes.
    report::Report Relatorio(std::vector<std::string> notas);

    TDM& dm_;
    revisao::RevisaoBalancete revisao_;
    // Kept for the window's life: the payables flag of one check drives the next ones.
    revisao::Inconsistencias checagem_;
    std::vector<revisao::LinhaBalancete> linhas_;
    revisao::Totais totais_;
    int mesVisto_ = 0;
    bool carregado_ = false;
    bool PULA_MSG = false;
};
