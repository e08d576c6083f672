// "Configurações Iniciais": the output folder, the municipality code and the collector folders of the
// client and exercise, and the AUDESP codes of entities, budget units and executing units.
#pragma once

#include <QWidget>

#include "dialogs/ConfiguracaoAudesp.h"

class QComboBox;
class QFrame;
class QLabel;
class QToolButton;
class QLineEdit;
class QTabWidget;
class QPushButton;
class Grade;
class TDM;

class Tfrmpath : public QWidget {
public:
    Tfrmpath(TDM& dm, QWidget* pai = nullptr);
    ~Tfrmpath() override;

    QLineEdit *rzcaminho, *Rzcaminhofile, *Rzcaminhofile2;
    QComboBox* SIAFI;
    QTabWidget* abas;
    Grade *GradeEntidade, *GradeUO, *GradeUE;
    QPushButton* BtnParametros;
    // Created hidden: the spreadsheet export, its help panel and the picture that shows and hides the panel.
    QPushButton* BtnExportar;
    QFrame* PnlAjuda;
    QToolButton* ImgAjuda;
    QLabel* lblDownload;  // the link to the court's workbook

    void FormShow();
    void FormClose();

private:
    TDM& dm_;
    ConfiguracaoAudesp motor_;
    bool fechado_ = false;
};
