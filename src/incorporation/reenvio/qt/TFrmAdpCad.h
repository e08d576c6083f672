// The search-and-pick dialog over one ADP_CAD table, through which "Adicionar" of "Relaciona Registros para
// Reenvio" picks the row to mark. The opener reads CODIGO of CdsPesquisa's current row when it closes with
// OK.
#pragma once

#include <QDialog>
#include <memory>

#include "incorporation/reenvio/MarcaReenvio.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class Grade;
class TDM;

class TFrmAdpCad : public QDialog {
  public:
    // Lists every row of `tabela` and offers its catalogue columns for the search.
    TFrmAdpCad(TDM& dm, const std::string& tabela, QWidget* pai = nullptr);
    ~TFrmAdpCad() override;

    std::string tabela;
    data::DataSet CdsPesquisa;
    QComboBox* RzCampo;
    QLineEdit* Edit1;
    QPushButton *RzBitBtn3, *BtnConfirmar, *BtnFechar;
    Grade* DBGrid1 = nullptr;

    // "Localizar".
    void RzBitBtn3Click();
    // Whether a row is current (what "Confirmar" hands back).
    bool TemLinha() const;

  private:
    std::unique_ptr<reenvio::PesquisaAdpCad> pesquisa_;
    QVBoxLayout* lugarGrade_;
};
