// "Peças do Planejamento": the working window of the planning files. It gathers the package type, the
// quadrimester of an update and the items, and hands them to the planning run (PecasPlanejamento), whose log
// it shows.
#pragma once

#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>

#include "planning/PecasPlanejamento.h"

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStatusBar;
class PainelLogGeracao;
class TDM;

class Tfrminicial : public QWidget {
  public:
    Tfrminicial(TDM& dm, QWidget* pai = nullptr, GeradoresPlanejamento geradores = GERADORES_PLANEJAMENTO());
    ~Tfrminicial() override;

    QComboBox* COMBOTIPO;       // package type, no entry chosen at start
    QWidget* panel_mes;         // hidden at start
    QComboBox* RzMes;           // the quadrimester
    QListWidget* RzCheckList1;  // the items
    QWidget* PREENVIO;          // hidden at start
    QPushButton* RzBitBtn3;     // "Envio de Cadastros"
    QPushButton* btngerar;      // "&Gerar Arquivos"
    QPushButton* BtnCancelar;   // "Cancela&r", hidden at start
    PainelLogGeracao* Log;      // "Log Arquivos" / "Log Erros", the status line
    QStatusBar* DIR;            // " Salvar XML em ..."

    PecasPlanejamento& Motor() { return *motor_; }
    // The main window's commands: held back (false) while a run is in progress, given back (true) after it.
    std::function<void(bool habilitados)> HABILITA_PRINCIPAL;

    void COMBOTIPOChange();
    void RzCheckList1Change(QListWidgetItem* item);
    ResultadoPlanejamento btngerarClick();
    void BtnCancelarClick();
    // "Envio de Cadastros": the resend marks of the planning registers, modally.
    void RzBitBtn3Click();
    // Shows the resend marks' dialog modally (tests act on it in its place).
    std::function<void(QDialog&)> ExibeReenvio = [](QDialog& d) { d.exec(); };

  protected:
    // While a run is in progress the window cannot be closed (nor replaced by another working window).
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    void EmAndamento(bool sim);
    void MostraReenvio();

    TDM& dm_;
    std::unique_ptr<PecasPlanejamento> motor_;
};
