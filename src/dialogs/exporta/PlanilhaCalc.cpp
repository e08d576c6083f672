/*
 * Fills a workbook by running a Python script as a child process. PREENCHE settles the interpreter
 * and script, sends the sheets as one JSON object and waits for the exit, blocking its caller
 * meanwhile. The failures it detects are thrown as std::runtime_error with a message for the user.
 */
#include "dialogs/exporta/PlanilhaCalc.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <stdexcept>

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

PlanilhaCalc::PlanilhaCalc(OpcoesCalc opcoes) : opcoes_(std::move(opcoes)) {}

std::string PlanilhaCalc::PYTHON_PADRAO() {
    // The distribution's uno module belongs to the system interpreter, which a user's own python3 earlier on
    // the PATH may not see.
    QString p = QStandardPaths::findExecutable("python3", {"/usr/bin"});
    // The whole PATH is the second choice; if that fails too, the result is empty and PREENCHE
    // refuses to start.
    if (p.isEmpty()) p = QStandardPaths::findExecutable("python3");
    return p.toStdString();
}

std::string PlanilhaCalc::SCRIPT_PADRAO() {
    // applicationDirPath needs an application object, so without one the built-in path is used.
    if (QCoreApplication::instance()) {
        QFileInfo junto(QCoreApplication::applicationDirPath() + "/preenche_planilha.py");
        if (junto.isFile()) return junto.absoluteFilePath().toStdString();
    }
    return ZUNT_SCRIPT_PLANILHA;
}

void PlanilhaCalc::PREENCHE(const std::string& arquivo, const std::vector<FolhaPlanilha>& folhas) {
    std::string python = opcoes_.python.empty() ? PYTHON_PADRAO() : opcoes_.python;
    std::string script = opcoes_.script.empty() ? SCRIPT_PADRAO() : opcoes_.script;
    if (python.empty()) throw std::runtime_error("O interpretador python3 não foi encontrado");
    if (!QFileInfo(Q(script)).isFile()) throw std::runtime_error("O arquivo " + script + " não foi encontrado");

    QJsonArray lista;
    for (const auto& f : folhas) {
        QJsonArray valores;
        for (const auto& v : f.valores) valores.append(Q(v));
        lista.append(QJsonObject{{"nome", Q(f.nome)}, {"coluna", Q(f.coluna)}, {"linha", f.linha}, {"valores", valores}});
    }
    QByteArray pedido = QJsonDocument(QJsonObject{{"arquivo", Q(arquivo)}, {"folhas", lista}}).toJson(QJsonDocument::Compact);

    QStringList argumentos{Q(script), "--office", Q(opcoes_.office), "--canal", Q(opcoes_.canal), "--espera",
                           QString::number(opcoes_.espera)};
    if (!opcoes_.perfil.empty()) argumentos << "--perfil" << Q(opcoes_.perfil);
    if (opcoes_.oculto) argumentos << "--oculto";

    QProcess p;
    p.start(Q(python), argumentos);
    if (!p.waitForStarted(30000))
        throw std::runtime_error("O interpretador " + python + " não pôde ser iniciado: " + p.errorString().toStdString());
    p.write(pedido);
    // Closing the channel gives the script its end of input once the pending data is written.
    p.closeWriteChannel();
    // The extra minute lets the script reach its own limit first: with espera 60, the wait is 120
    // seconds.
    if (!p.waitForFinished((opcoes_.espera + 60) * 1000)) {
        p.kill();
        // Waits for the killed process to end before p is destroyed.
        p.waitForFinished(5000);
        throw std::runtime_error("A planilha não foi preenchida: o LibreOffice não respondeu");
    }
    // The exit code means something only after a normal exit, so both are tested.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::string motivo = QString::fromUtf8(p.readAllStandardError()).trimmed().toStdString();
        throw std::runtime_error("A planilha não foi preenchida: " + (motivo.empty() ? "falha do LibreOffice" : motivo));
    }
}
