// "Contas Anuais": the working window of the annual files. The user picks the package and the entity,
// ticks the files, chooses the reconciled bank accounts and presses "&Gerar Arquivos"; the run itself is
// Anuais (no widget), which this window feeds and shows in its generation log.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "annual/Anuais.h"

class EscolhaEntidade;
class PainelLogGeracao;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;
class QToolButton;
class TDM;

class TFrmAnual : public QWidget {
  public:
    explicit TFrmAnual(TDM& dm, QWidget* pai = nullptr);
    ~TFrmAnual() override;

    // The main window's commands that a run holds back (the frame's HABILITA_BOTOES).
    std::function<void(bool habilitados)> HABILITA_PRINCIPAL;

    Anuais& Motor() { return *motor_; }
    PainelLogGeracao& Log() { return *log_; }

    QLabel* Label3;
    QComboBox* ComboTipo;
    QFrame* PnEntidade;
    QLineEdit* editempresa;
    QToolButton* btnconsultaPre;
    QLabel* labelempresa;
    QFrame* pnlNENTIDADE;
    QLabel* NENTIDADE;
    QFrame* pbtnConcilia;
    QPushButton* RzBitBtn2;  // "Conciliação Bancária"
    QListWidget* CkAnual;
    QStatusBar* DIR;  // " Salvar XML em ..."
    QPushButton *btngerar, *RzBitbtn1;  // "&Gerar Arquivos", "Cancela&r"
    // Local code of the chosen entity; empty when none.
    std::string ENTIDADE;

    // The event handlers (the tests call them as the controls would).
    void FormShow();
    void ComboTipoChange();
    void CkAnualChange();
    void editempresaExit();
    void btnconsultaPreClick();
    void RzBitBtn2Click();
    void RzBitBtn1Click();
    FimAnual btngerarClick();

    // Item i of "Arquivos Anuais": ticked / can be ticked; ticks it as a click would.
    bool Marcado(int i) const;
    bool Habilitado(int i) const;
    void Marca(int i, bool marcado);

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void Constroi();
    void LimpaEntidade();
    void MostraEntidade(const EntidadeAnual& e);
    void Habilita(int i, bool habilitado);
    void EmExecucao(bool emAndamento);

    TDM& dm_;
    PainelLogGeracao* log_ = nullptr;
    std::unique_ptr<Anuais> motor_;
    QWidget* escolhas_ = nullptr;  // everything a run must not see change under it
    bool mostrado_ = false;
    EscolhaEntidade* entidade_ = nullptr;  // PnEntidade and pnlNENTIDADE, shared with the other window
    bool mudandoItens_ = false;
};
