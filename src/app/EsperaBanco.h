// The program's first contact with the database engine, made on a thread of its own. The engine's first
// attachment of a process waits on the engine's machine-wide lock files, which another process may hold for
// long (a copy of the program or another program of the suite stuck in its own end): meanwhile the user sees
// a window that says so and can end the program, instead of a start with no window at all.
#pragma once

#include <memory>
#include <string>

class EsperaBanco {
  public:
    EsperaBanco();
    ~EsperaBanco();  // closes the first attachment (keep the object until the program's connection is open)
    EsperaBanco(const EsperaBanco&) = delete;
    EsperaBanco& operator=(const EsperaBanco&) = delete;

    // Attaches to the exercise database named by the installation of exeFolder (a failure is left to the
    // program's own database test, which tells the user) and waits for it, with the message loop running.
    // When it takes longer than a moment the wait window "Aguardando o banco de dados..." shows; closing it,
    // its "Encerrar" button or a request to end (Encerramento) ends the process at once: the engine's thread is
    // still inside the client library and cannot be left behind by an orderly end.
    void ESPERA(const std::string& exeFolder);

    // Closes the first attachment, once the program holds its own (the engine then stays ready in between).
    void LIBERA();

  private:
    struct Estado;
    std::shared_ptr<Estado> estado_;
};
