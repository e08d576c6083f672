// "Acerto de Legislação": the editor of the municipal laws and decrees that the planning files send
// (CadastroLegislacao does the work). The program's start creates one instance, hidden, owned by the main
// window; the planning resend marks open their own, modally, and read the chosen law (NUMERO, ANO, TIPO of
// the current row of Cad.cdslegis) after "&Confirmar".
//
// The grid lists the register; the fields under it show the current row. Typing in a field edits the row,
// "Inserir" starts a new one, "Gravar" checks and writes it, "Excluir" deletes the current row at once. While
// a row is in edit the grid and the moves wait for it to be written or dropped.
#pragma once

#include <QDialog>

#include "dialogs/CadastroLegislacao.h"

class Grade;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TDM;

class TFrmCadLegis : public QDialog {
  public:
    TFrmCadLegis(TDM& dm, QWidget* pai);

    CadastroLegislacao Cad;
    Grade* dBGrid1;
    QComboBox* CbTipo;  // blank, "03 - LEI", "06 - DECRETO"
    QLineEdit *EdNumero, *EdAno, *EdDtPubl, *EdDtVige, *EdDescricao;
    QToolButton *BtnPrimeiro, *BtnAnterior, *BtnProximo, *BtnUltimo, *BtnInserir, *BtnExcluir, *BtnGravar;
    QPushButton *BtnOk, *BtnCancelar;

    void Inserir();
    // Writes the fields into the row and checks and writes it; false when refused.
    bool Gravar();
    void Excluir();
    void accept() override;  // "&Confirmar"
    void reject() override;  // "Cancela&r", Esc, the close box

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void Mostra();  // the current row into the fields
    void Edicao();  // a field typed in: the row goes into edit
    void Estado();  // what can be pressed while a row is (or is not) in edit
    bool Campos();  // the fields into the row; false (and told) for a date that is none
    bool mostrando_ = false;
};
