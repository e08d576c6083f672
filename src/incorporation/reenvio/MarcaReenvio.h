// Marking registers for a resend: the client's own registers (suppliers, contracts, agreements, application
// codes, bank accounts, commitment histories and the amendments), which the monthly Cadastros Contábeis file
// sends again in the marked month with the marked operation, and the registers other entities delivered
// (the nine ADP_CAD tables), which the entity resend file of the marked month carries.
//
// The windows "Acerta Cadastros para Reenvio", "Relaciona Registros para Reenvio" and the ADP_CAD search only
// gather the choices and call these classes. Neither filters by entity. Each mark or unmark is one statement
// standing alone; every value is bound, and the only identifiers that enter a statement are the tables of the
// lists below and, in the search, a column the database's catalogue lists for that table.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/DataSet.h"

class TDM;

namespace reenvio {

// Where the window puts the focus after a refused command.
enum class Foco { Nenhum, Mes, Tipo };

// ---- own registers --------------------------------------------------------------------------------------

struct CadastroProprio {
    const char* caption;  // the item of the register-type list
    const char* tabela;
    const char* lista;                    // the list of one month: the marked rows (:MES), columns as shown
    std::vector<const char*> chave;       // the key columns of the table
    std::vector<const char*> chaveLista;  // the list's fields that hold the key, in the same order
    const char* pergunta;                 // the question before marking the whole register
    const char* todos;                    // the condition of "mark the whole register" ("" for every row)
};
const std::vector<CadastroProprio>& CADASTROS_PROPRIOS();
// "Janeiro" to "Dezembro": the month number is the position plus one.
const std::vector<std::string>& MESES_PROPRIOS();
// The mark a status of the list gives (STATUS_REENVIO): "INCLUSAO", "ALTERACAO".
std::string TIPOREENVIO(int status);

class ReenvioProprio {
  public:
    explicit ReenvioProprio(TDM& dm);

    // The choices, as the window's lists hold them (-1: none).
    int RzMes = -1;
    int COMBOTIPO = -1;
    int cbTipo = -1;
    bool CkAdiciona = false;

    // The marked rows of the month and type, and the count the status bar shows.
    data::DataSet cdsQuery;
    std::string StatusBar;

    // Month or type changed: the list of the month's marked rows of the type, or a closed list while either
    // is missing.
    void COMBOTIPOChange();
    // "Adicionar". `consulta` is the type's look-up dialog: the key of the picked row, or nothing when the
    // user cancelled. The list is refreshed afterwards (not when the user refused the whole register).
    Foco Adicionar(
        const std::function<std::optional<std::vector<fb::Value>>(const CadastroProprio&)>& consulta);
    // "Remover": asks whether to remove every mark of the type or the selected row's, then refreshes.
    Foco Remover();

    // The statements themselves.
    void MarcaTodos(int tipo, int mes, const std::string& status);
    void Marca(int tipo, int mes, const std::string& status, const std::vector<fb::Value>& chave);
    void RemoveTodos(int tipo);
    void Remove(int tipo, const std::vector<fb::Value>& chave);

  private:
    void AtualizaStatus();
    TDM& dm_;
};

// ---- registers other entities delivered -----------------------------------------------------------------

struct CadastroCarregado {
    const char* caption;
    const char* tabela;
};
const std::vector<CadastroCarregado>& CADASTROS_CARREGADOS();
// "Janeiro" to "Dezembro" and "Encerramento".
const std::vector<std::string>& MESES_CARREGADOS();
// The mark of the month at that position: "01" to "13".
std::string CODIGO_MES(int indice);

// The search over one ADP_CAD table ("Localizar" of the pick dialog).
class PesquisaAdpCad {
  public:
    PesquisaAdpCad(TDM& dm, std::string tabela);

    const std::string& tabela() const { return tabela_; }
    // The columns offered: an empty item, then the table's columns as the catalogue lists them, in name
    // order, without REENVIO, MES, EXERC, ENTIDADE_AUDESP and OPERACAO.
    const std::vector<std::string>& Campos() const { return campos_; }
    // Every row of the table, or those whose column `campo` contains `texto` as typed. The column is used
    // only when it is one of Campos() (then quoted as an identifier) and the text holds more than blanks;
    // the text is always a bound value.
    void Localizar(data::DataSet& ds, const std::string& campo, const std::string& texto) const;

  private:
    TDM& dm_;
    std::string tabela_;
    std::vector<std::string> campos_;
};

class ReenvioCarregado {
  public:
    explicit ReenvioCarregado(TDM& dm);

    int RzMes = -1;
    int COMBOTIPO = -1;
    std::string TABELA;
    // The rows of TABELA marked for the month.
    data::DataSet CdsAux;

    // Month or type changed: reopens the list while both are chosen.
    void COMBOTIPOChange();
    // "Adicionar": the checks (with their messages) before the pick dialog opens.
    Foco ConfereAdicionar();
    // The picked row (its CODIGO) gets the month's mark; the list is refreshed.
    void Marca(int64_t codigo);
    // Refreshes the list (also after the pick dialog closed without a choice).
    void Atualiza();
    // "Remover": the list's current row loses its mark; nothing on an empty list.
    void Remover();

  private:
    TDM& dm_;
};

}  // namespace reenvio
