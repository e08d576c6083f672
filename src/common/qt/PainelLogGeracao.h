// The generation log on screen: the pages "Log Arquivos" (the rows with their state images, and the legend
// under them) and "Log Erros" (the findings and "Imprimir Erros"), and the status line with the file being
// generated and the progress bars. The panel is the log itself: a generator writing into it shows at once.
#pragma once

#include <QWidget>
#include <array>
#include <string>

#include "common/LogGeracao.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;

// What differs between the windows that show a log.
struct AparenciaLog {
    // The legend of the four state images.
    std::array<std::string, 4> legenda = {"Dados incorretos no arquivo XML", "Arquivo Gerado com Sucesso",
                                          "Arquivo sendo Preenchido", "Problemas ao Recuperar os Dados"};
    int larguraDescricao = 210;  // the "Descrição" column
    bool progressoTotal = true;  // the bar of the whole run (Progtotal)
    int imagemNova = IMAGEM_PREENCHENDO;
};

class PainelLogGeracao : public QWidget, public LogGeracao {
  public:
    PainelLogGeracao(TDM& dm, const AparenciaLog& aparencia = {}, QWidget* pai = nullptr);
    ~PainelLogGeracao() override;

    QTabWidget* RzPageControl1;
    QTreeWidget* lstArqs;
    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1;  // "Imprimir Erros"
    QLabel* lblarqatu;
    QProgressBar* Progresso;
    QProgressBar* Progtotal;  // hidden when the window has no whole-run bar

    // The printed findings in the print preview.
    void BitBtn1Click();

    // The icon of a state image.
    static QIcon Icone(int imagem);

  protected:
    void LinhaInserida(size_t linha) override;
    void ImagemAlterada(size_t linha) override;
    void RegistrosAlterados(size_t linha) override;
    void ErroInserido(const std::string& linha) override;
    void ProgressoAlterado() override;
    void ArquivoAlterado() override;
    void Limpo() override;
    void PaginaMostrada(Pagina p) override;
};
