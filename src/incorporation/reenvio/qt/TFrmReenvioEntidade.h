// "Reenvio dos Cadastros Contábeis das Entidades (Exceto Prefeitura)": the month and the entity of a register
// resend file, its log, and the buttons that open the loader in register-resend mode and the marking of the
// loaded registers. The run is ReenvioEntidade's.
#pragma once

#include <QDialog>
#include <memory>

#include "incorporation/reenvio/ReenvioEntidade.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class PainelLogGeracao;
class TDM;

class TFrmReenvioEntidade : public QDialog {
  public:
    explicit TFrmReenvioEntidade(TDM& dm, QWidget* pai = nullptr);
    ~TFrmReenvioEntidade() override;

    reenvio::ReenvioEntidade& Reenvio() { return *reenvio_; }
    PainelLogGeracao& Log() { return *log_; }

    QComboBox* RzMes;
    QLineEdit* editempresa;
    QToolButton* btnconsultaPre;
    QLabel* labelempresa;
    QPushButton *btngerar, *RzBitBtn2, *RzBitBtn3;

    void FormShow();
    void btnconsultaPreClick();
    void editempresaExit();
    reenvio::ReenvioEntidade::Resultado btngerarClick();
    void RzBitBtn2Click();  // "Carrega XML Entidades"
    void RzBitBtn3Click();  // "Relaciona Cadastros"

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void Mostra();
    TDM& dm_;
    PainelLogGeracao* log_;
    std::unique_ptr<reenvio::ReenvioEntidade> reenvio_;
    bool conferindo_ = false;
};
