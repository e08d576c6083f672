// "Exportar Entidades Contábeis para Planilha AUDESP": the user names the court's workbook and presses
// "Exportar para Planilha"; ExportaEntidade does the export into the spreadsheet program.
#pragma once

#include <QDialog>
#include <memory>

#include "dialogs/ExportaEntidade.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TDM;

class TFrmExportaEntidade : public QDialog {
public:
    // planilha: the spreadsheet program to fill; LibreOffice Calc when none is given.
    explicit TFrmExportaEntidade(TDM& dm, QWidget* pai = nullptr, std::unique_ptr<Planilha> planilha = nullptr);
    ~TFrmExportaEntidade() override;

    QLineEdit* edfile;
    QPushButton *BtnArquivo, *BtnExportar;
    QLabel* lblDownload;  // the link to the court's workbook

    // "...": the file dialog; the chosen workbook goes into edfile.
    void BtnArquivoClick();
    // "Exportar para Planilha".
    void BtnExportarClick();

private:
    TDM& dm_;
    std::unique_ptr<Planilha> planilha_;
    ExportaEntidade motor_;
};
