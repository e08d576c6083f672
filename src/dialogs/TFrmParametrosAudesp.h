// "Parâmetros": five options of the client row that the generators read, with a help window.
#pragma once

#include <QDialog>

#include "dialogs/ParametrosAudesp.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class TDM;

class TFrmParametrosAudesp : public QDialog {
public:
    TFrmParametrosAudesp(TDM& dm, QWidget* pai = nullptr);

    QLineEdit* PREF_AUDESP;
    // the two answers of each choice: first "SIM" / "Isoladamente", second "NÃO" / "Agrupados..."
    QRadioButton *VINC_AUDESP_S, *VINC_AUDESP_N, *ADP_TIPOBALANC_I, *ADP_TIPOBALANC_G, *VINC_CRODES_AUDESP_S,
        *VINC_CRODES_AUDESP_N, *VINC_PREVRECORC_AUDESP_S, *VINC_PREVRECORC_AUDESP_N;
    QPushButton *BtnAlterar, *BtnConfirmar, *BtnFechar, *BtnAjuda;

    ParametrosAudesp& Motor() { return motor_; }

private:
    void MostraValores();
    void CopiaParaDataSet();
    void Estado(bool editando);
    TDM& dm_;
    ParametrosAudesp motor_;
    QWidget* controles_;
};

class TFrmAjudaParametros : public QDialog {
public:
    explicit TFrmAjudaParametros(QWidget* pai = nullptr);
};
