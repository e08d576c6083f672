// "Carregar XML das Entidades": the modal window through which another entity's monthly file is loaded into
// the working tables, or a loaded month deleted. It gathers the kind, the month, the entity and the file,
// shows which months are registered, and hands "&Confirmar" to the loader (CarregaXml), which does the work.
//
// The opener creates it for one use, sets the mode on Carga() (Tag 2 and XMLANTERIOR for last year's closing
// files, CADASTRO "S" from the register resend) and shows it modally.
#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <string>

#include "incorporation/CarregaXml.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TDM;

class TFrmCarregaXML : public QDialog {
  public:
    explicit TFrmCarregaXML(TDM& dm, QWidget* pai = nullptr);
    ~TFrmCarregaXML() override;

    CarregaXml& Carga() { return *carga_; }

    QPushButton *BtnInserir, *BtnExcluir, *BtnOk, *BtnCancel;
    QLabel* Titulo;
    QComboBox *ArqRef, *MesRef;
    QLineEdit *EdtEntidade, *EdtLocal;
    QToolButton *LocEmpresa, *BtnXml;
    QLabel* LblEntidade;
    QPlainTextEdit* MemoXml;
    QFrame* PMeses;
    QLabel* LBL;
    std::array<QLabel*, 14> Meses{};

    // The event handlers (the tests call them as the controls would).
    void FormShow();
    void BtnInserirClick();
    void BtnExcluirClick();
    void LocEmpresaClick();
    void EdtEntidadeExit();
    void ArqRefChange();
    void MesRefChange();
    void BtnXmlClick();
    void BtnOkClick();
    void BtnCancelClick();
    // Shows which months of the entity are registered for the chosen kind; hidden until kind, month and
    // entity are given.
    void StatusXML(const std::string& Entidade);
    // Whether the glyph of month 1 to 14 shows it loaded.
    bool MesCarregado(int mes) const;
    // Shows the chosen file's text.
    void MostraArquivo(const std::string& caminho);

    // The close box and Esc: nothing of an operation being prepared stays open.
    void reject() override;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void Constroi();
    void Prepara(bool carga);
    void Repouso();
    void PassaEscolhas();

    TDM& dm_;
    std::unique_ptr<CarregaXml> carga_;
    std::array<bool, 14> carregados_{};
    bool mostrado_ = false;
    bool conferindo_ = false;
};
