// "Conciliação Bancária": the modal choice of the bank accounts that go into the next reconciliation file
// (and the release of accounts already delivered). The work is ConfConcilia's; this dialog lists the
// accounts with their state images and passes the user's clicks and commands on.
#pragma once

#include <QDialog>
#include <memory>

#include "annual/ConfConcilia.h"

class Grade;
class QLabel;
class QMenu;
class QToolButton;
class TDM;

class TFrmConfConcilia : public QDialog {
  public:
    explicit TFrmConfConcilia(TDM& dm, QWidget* pai = nullptr);
    ~TFrmConfConcilia() override;

    ConfConcilia& Motor() { return motor_; }

    QLabel* Label1;  // "Listagem de Contas Bancárias"
    Grade* DBGrid1;
    QMenu* PopupMenu1;
    QToolButton *Desmarcado, *Selecionado;  // the legend icons that act
    QToolButton* Image1;                    // the picture that opens the account search
    static constexpr int COLUNA_ESTADO = 8;

    // The image of a state: 0 empty, 1 'S', 2 'G'; -1 (none) for any other value.
    static int IMAGEM_ESTADO(const std::string& XML_CONCILIA);

    void FormShow();
    // A click on a cell of the grid: on the state column it toggles the row's account.
    void DBGrid1CellClick(int linha, int coluna);
    void SelecionarTodas();   // "1 - Selecionar todas" and the legend "Selecionado para Geração do XML"
    void DesmarcarTodas();    // "2 - Desmarcar todas" and the legend "Desmarcado"
    void DesbloquearConta();  // "3 - Desbloquear Conta para Geração do XML" on the selected row
    void DesbloquearTodas();  // "4 - Desbloquear Todas para Geração do XML"
    void Image1Click();       // the account search

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    // The grid read again from the dataset, with the state images, on the dataset's current row.
    void Mostra();

    TDM& dm_;
    ConfConcilia motor_;
    bool mostrado_ = false;
};
