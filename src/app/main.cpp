// The program's entry: the application and its title, the data module, the main window, the message loop.
#include <QCoreApplication>
#include <QTimer>
#include <QTranslator>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/Encerramento.h"
#include "app/EsperaBanco.h"
#include "app/TFrmPrincipalAudesp.h"
#include "app/Traducao.h"
#include "database/MotorCompartilhado.h"
#include "database/TDM.h"
#include "platform/fb/Connection.h"
#include "platform/ui/qt/Aplicacao.h"
#include "platform/ui/qt/QtUi.h"

int main(int argc, char** argv) {
    // Before anything loads the database client, which keeps these handlers beside its own.
    Encerramento::INSTALA_SINAIS();

    const char* titulo = "Varoza (Ruzize 2011)";
    ui::Aplicacao app(argc, argv);
    app.setApplicationName(QString::fromUtf8(titulo));
    app.setApplicationDisplayName(QString::fromUtf8(titulo));
    auto traducao = TRADUCAO_QT();  // Qt's buttons and dialogs in Portuguese
    ui::QtUi tela(titulo);
    // A signal, even during the first message boxes, ends the program through its own loop.
    Encerramento fim;

    // The engine in the mode where a second copy of the program and the suite's own programs open the
    // database too; without it the program still works, alone on the file.
    try {
        PREPARA_MOTOR_COMPARTILHADO(QCoreApplication::applicationDirPath().toStdString() + "/firebird");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }

    // zunt.ini and AUDESP.INI lie beside the executable.
    TDM dm(QCoreApplication::applicationDirPath().toStdString(), tela);
    app.AoErro = [&dm](std::exception_ptr e) { dm.AppException(e); };
    // Once the database test has loaded the client (also when the test fails and a box tells so): see
    // FECHA_NA_SAIDA.
    dm.AoTestarBase = [&dm] { Encerramento::FECHA_NA_SAIDA(&dm); };

    // The engine's first attachment, which may wait on another process, with a window that says so. It is
    // kept until the program's own connection is open (the first pass of the message loop comes after it),
    // so that the engine stays ready in between.
    EsperaBanco motor;
    motor.ESPERA(QCoreApplication::applicationDirPath().toStdString());
    QTimer::singleShot(0, [&motor] { motor.LIBERA(); });

    // "design" as the second argument shows the package information first.
    bool design = argc > 2 && std::string(argv[2]) == "design";
    auto principal = INICIA_PROGRAMA(dm, QCoreApplication::applicationFilePath().toStdString(), design);
    motor.LIBERA();
    int resultado = 1;
    if (principal) {
        tela.SetOwner(principal.get());
        fim.SetPrincipal(principal.get());
        resultado = Encerramento::Pedido() ? 0 : app.exec();
        Encerramento::INICIA_VIGIA(resultado);
        fim.SetPrincipal(nullptr);
        tela.SetOwner(nullptr);
        principal.reset();
    }
    Encerramento::INICIA_VIGIA(resultado);
    Encerramento::FECHA_NA_SAIDA(nullptr);
    // A signal that came before the program could refuse it (no connection open yet) left the client library
    // closing everything on a thread of its own: returning now would unload the engine under it.
    fb::WaitForClientShutdown(std::chrono::seconds(30));
    return resultado;
}
