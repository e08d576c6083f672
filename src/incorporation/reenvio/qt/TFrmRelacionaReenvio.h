// "Relaciona Registros para Reenvio": the rows of one ADP_CAD table marked for one month, with "Adicionar"
// (picks a row in TFrmAdpCad and marks it) and "Remover" (unmarks the current row).
#pragma once

#include <QDialog>
#include <functional>

#include "incorporation/reenvio/MarcaReenvio.h"

class QComboBox;
class QPushButton;
class QVBoxLayout;
class Grade;
class TDM;
class TFrmAdpCad;

class TFrmRelacionaReenvio : public QDialog {
  public:
    explicit TFrmRelacionaReenvio(TDM& dm, QWidget* pai = nullptr);
    ~TFrmRelacionaReenvio() override;

    reenvio::ReenvioCarregado& Marcacao() { return marcacao_; }

    QComboBox *RzMes, *COMBOTIPO;
    QPushButton *RzBitBtn3, *RzBitBtn1, *BtnFechar;
    Grade* wwDBGrid1 = nullptr;

    void COMBOTIPOChange();
    void RzBitBtn3Click();  // "Adicionar"
    void RzBitBtn1Click();  // "Remover"

    // Shows the pick dialog modally (the tests replace it to answer as a user would).
    std::function<int(TFrmAdpCad&)> MostraPesquisa;

  private:
    TDM& dm_;
    reenvio::ReenvioCarregado marcacao_;
    QVBoxLayout* lugarGrade_;
};
