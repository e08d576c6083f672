// "Movimentos Contábeis": the working window of the monthly packages. The user picks the entity, the
// reference month, the package and the documents and presses "&Gerar Arquivos"; the run itself is Mensais
// (no widget), which this window feeds and shows in its generation log.
#pragma once

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "monthly/Mensais.h"

class EscolhaEntidade;
class PainelLogGeracao;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStatusBar;
class QTimeEdit;
class QTimer;
class QToolButton;
class TDM;

class Tfrmmensais : public QWidget {
  public:
    // geradores: the builders of the run (the program's own by default).
    explicit Tfrmmensais(TDM& dm, QWidget* pai = nullptr);
    Tfrmmensais(TDM& dm, QWidget* pai, GeradoresMensais geradores);
    ~Tfrmmensais() override;

    // The main window's commands that a run holds back (the frame's HABILITA_BOTOES).
    std::function<void(bool habilitados)> HABILITA_PRINCIPAL;

    Mensais& Motor() { return *motor_; }
    PainelLogGeracao& Log() { return *log_; }

    QLabel *Label3, *Label2;
    QFrame* PnEntidade;
    QLineEdit* editempresa;
    QLabel* labelempresa;
    QToolButton* btnconsultaPre;
    QFrame* pnlNENTIDADE;
    QLabel* NENTIDADE;
    QFrame* pbtnxml;
    QPushButton* RzBitBtn2;
    QFrame* pbtnreenvio;
    int pbtnreenvioTag = 0;  // the resend window: 0 own registers, other the entities' loaded registers
    QPushButton* RzBitBtn3;
    QComboBox* RzMes;
    QComboBox* COMBOTIPO;
    QListWidget* RzCheckList1;
    QTimeEdit *evfim, *evinicio, *evtime;
    QTimer* Timer1;
    QPushButton *BtnCancelar, *btngerar;
    QStatusBar* DIR;
    bool marcado = false;
    std::string EMPRESA_SELECIONADA;

    // The event handlers (the tests call them as the controls would).
    void FormShow();
    void FormActivate();
    void COMBOTIPOChange();
    void RzMesChange();
    void RzCheckList1Change();
    void editempresaExit();
    void btnconsultaPreClick();
    void RzBitBtn2Click();
    void RzBitBtn3Click();
    void BtnCancelarClick();
    void Timer1Timer();
    ResultadoMensal btngerarClick();

    // Whether document item i (0 to 2) is checked / can be checked.
    bool Marcado(int i) const;
    bool Habilitado(int i) const;
    void Marca(int i, bool marcado);

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void Constroi();
    void LimpaEntidade();
    void MostraEntidade(const EntidadeMensal& e);
    void Habilita(int i, bool habilitado);
    void EmExecucao(bool emAndamento);

    TDM& dm_;
    PainelLogGeracao* log_ = nullptr;
    std::unique_ptr<Mensais> motor_;
    QWidget* escolhas_ = nullptr;  // everything a run must not see change under it
    QDateTime inicio_;
    bool mostrado_ = false;
    EscolhaEntidade* entidade_ = nullptr;  // PnEntidade and pnlNENTIDADE, shared with the other window
    bool mudandoDocumentos_ = false;
};
