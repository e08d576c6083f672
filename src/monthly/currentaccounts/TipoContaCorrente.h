// A current-account kind as data: what the common procedure (GeradorContaCorrente) needs to know of it.
//
// Every kind follows the same steps: the check of incomplete journal entries, the check of zero accounts with
// detail, the rebuild of its working-table rows of the entity and month from the journal, the comparison with
// the latest earlier stored month, and the records of the stored rows. A kind gives its table, its journal
// key, its accounts (CONPLA_TCE.ESPECIFIC holds its number in parentheses), its texts, the own columns it
// stores and the children of its record; the few places where a kind departs from the procedure are flags or
// small functions here. Adding a kind is one description (a file of its own) and one line in
// TiposContaCorrente.cpp.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "monthly/currentaccounts/ContextoContasCorrentes.h"
#include "platform/fb/Value.h"
#include "platform/xml/Document.h"

// A row read by column name: a journal group, an incomplete entry, a stored row of a working table.
class LinhaCC {
  public:
    virtual ~LinhaCC() = default;
    // The value of the column; a name the row does not have is an error (std::out_of_range).
    virtual const fb::Value& Valor(std::string_view nome) const = 0;

    bool Nulo(std::string_view nome) const { return fb::IsNull(Valor(nome)); }
    // The value as text, blanks at the end removed (CHAR columns arrive padded); NULL is "".
    std::string Texto(std::string_view nome) const;
    // Empty after trimming, NULL included.
    bool Vazio(std::string_view nome) const;
    int64_t Inteiro(std::string_view nome) const;  // NULL is 0
    // An amount in the 0.00 form of the messages.
    std::string Quantia(std::string_view nome) const;
};

// A column of the journal key: the expression of the queries and the name it is read back by.
struct ColunaChave {
    std::string expressao;  // "CONDIA_TCE.FONGRUPO", "COALESCE(CONDIA_TCE.UO, TABORGAO.CODAUDESP)"
    std::string nome;       // "FONGRUPO", "UO"
};

// A column the check of incomplete entries reads and reports.
struct CampoObrigatorio {
    std::string expressao;  // tested for NULL and read
    std::string nome;       // the name it is read back by
    std::string linha;      // "**Campo Fonte de Recurso (FONGRUPO) não pode ser vazio"
    // A NULL brings the entry into the list; otherwise the column is only reported on entries listed for
    // another column.
    bool seleciona = true;
    // The condition that brings the entry into the list when it is not that the expression is NULL (the
    // column's line still follows the expression's value).
    std::string selecao = {};
};

// Where a kind asks about a pending cancel (CONTINUA) before it rebuilds its rows. A cancel there leaves the
// kind's rows of the month as they were.
enum class PerguntaCC {
    AntesDaVerificacao,  // before the check of incomplete entries: a cancel leaves no trace at all (kind 9)
    AposVerificacao,     // after it, before the movement is read (the rule)
    AposDetalhamento     // after the check of zero accounts, whose findings are then in the log (kind 10)
};

// How a kind asks about a cancel inside its row loop.
enum class CancelamentoCC {
    Pedido,   // the request itself, without a question (kinds 1 to 26)
    Pergunta  // CONTINUA is asked (kinds 27 to 35)
};

struct TipoContaCorrente {
    int numero = 0;  // 1 to 12 and 14 to 35

    // --- texts -------------------------------------------------------------------------------------------
    std::string nomeLog;  // the kind's row of the generation log: "(1)DisponibilidadeFinanceira"
    std::string
        tagLinha1;  // the tag of the incomplete-entry block: "ERRO TAG: (1)DISPONIBILIDADEFINANCEIRA "
    std::string tagLinha2;       // the tag of the zero-account block (the same, as a rule)
    std::string erroGravacao;    // the line of a failed store
    bool rotulosCurtos = false;  // the short labels of the entry kinds (kind 1)

    // What the kind does to the journal before the common steps (may be empty): kind 4 rewrites its revenue
    // codes.
    std::function<void(ContextoContasCorrentes& ctx)> antes;

    // --- the journal -------------------------------------------------------------------------------------
    // The journal key after the entity column: its columns in select order (BALCO included, where the kind
    // puts it). The queries group by the entity column and these columns.
    std::function<std::vector<ColunaChave>(const ContextoContasCorrentes&)> chave;
    // Joins beyond CONPLA_TCE and TABEMPRESA. TABEMPRESA ("TABEMPRESA.EMPRESA = CONDIA_TCE.UG") is joined
    // when entities are grouped by their AUDESP code, or when the kind reads it (juntaEmpresa).
    std::string juncoes;
    bool juntaEmpresa = false;
    // The order of the grouped queries: names of the key, UG for the entity column.
    std::vector<std::string> ordem;
    // The same, for kinds whose key follows the run's switches; when set it is used instead.
    std::function<std::vector<std::string>(const ContextoContasCorrentes& ctx)> ordemNaRodada;

    // The check of incomplete entries: the columns whose lines it writes (BALCO and UG among them, see
    // CAMPO_BALCO and CAMPO_UG), in the order of their lines, and the order of the entries.
    std::function<std::vector<CampoObrigatorio>(const ContextoContasCorrentes&)> obrigatorios;
    std::string ordemVerificacao = "CONDIA_TCE.SEQUENCIA";
    // The zero-account detail: what follows "CONTA CORRENTE: UG: " + the entity in the line of a group.
    std::function<std::string(const LinhaCC& grupo)> linhaDetalhe;
    // The same, for kinds whose line follows the run's switches; when set it is used instead.
    std::function<std::string(const ContextoContasCorrentes& ctx, const LinhaCC& grupo)> linhaDetalheNaRodada;
    bool semDetalhe = false;  // no zero-account check (kinds 34 and 35)

    // --- the working table ---------------------------------------------------------------------------------
    std::string_view tabela;           // ADP_CCR_*, from the table of kinds
    std::vector<std::string> colunas;  // the own columns, in the order of the stored key
    // The own columns of a journal group, with their checks: `relata` is false for a group that only holds
    // balances before the period (nothing is reported of it, it only adds its balance). Findings go to the
    // log and, where the kind says so, set ctx.ERRO_CC.
    std::function<std::vector<fb::Value>(ContextoContasCorrentes& ctx, const LinhaCC& grupo, bool relata)>
        proprias;
    // Further checks of a journal group of the period, after its row was built (may be empty).
    std::function<void(ContextoContasCorrentes& ctx, const LinhaCC& grupo)> verificaGrupo;
    bool mantemZerados = false;  // rows whose four amounts are zero are kept (kind 26)

    // --- the comparison with the latest earlier stored month
    // ------------------------------------------------- nova: the new row as stored (common columns and own
    // columns); anterior: the earlier SALDOFINAL in the 0.00 form; ug: the entity column of the journal
    // group.
    std::function<std::string(const LinhaCC& nova, const std::string& anterior, const std::string& ug)>
        diferenca;
    std::function<std::string(const LinhaCC& nova, const std::string& ug)> naoEncontrado;
    bool comparaSoComSaldo = false;  // only rows whose opening balance is not zero are compared (kind 27)
    // The same two messages for kinds whose lines follow the run's switches (an application code named only
    // while its option is on); when set they are used instead of the two above.
    std::function<std::string(const ContextoContasCorrentes& ctx, const LinhaCC& nova,
                              const std::string& anterior, const std::string& ug)>
        diferencaNaRodada;
    std::function<std::string(const ContextoContasCorrentes& ctx, const LinhaCC& nova, const std::string& ug)>
        naoEncontradoNaRodada;
    // Own columns an earlier row need not match (kind 26: the organ).
    std::vector<std::string> foraDaComparacao;

    CancelamentoCC cancelamento = CancelamentoCC::Pedido;
    PerguntaCC pergunta = PerguntaCC::AposVerificacao;

    // --- current accounts the kind does not store (may be empty) -----------------------------------------
    // Whether a journal group of the period is left out (kinds 14 and 15: no commitment number). Such a group
    // gets no row and no record, and is a finding: the line `omitido` gives from the group and the row it
    // would have had (its amounts), and, where the kind warns the user at once, the box `avisoOmitido`.
    std::function<bool(const LinhaCC& grupo)> omite;
    std::function<std::string(const LinhaCC& grupo, const LinhaCC& linha)> omitido;
    std::string avisoOmitido;

    // After the rows were stored (or their store failed), before the records (may be empty).
    std::function<void(ContextoContasCorrentes& ctx)> aposGravar;

    // --- the record ----------------------------------------------------------------------------------------
    // The kind's children of a new record, before ContaContabil and MovimentoContabil (which the procedure
    // adds): Entidade and the current account's identification, in the order the file carries them.
    std::function<void(const TXMLNode& registro, const LinhaCC& linha)> registro;
    // A check of a stored row as its record is written (may be empty): other entities' loaded rows too.
    std::function<void(ContextoContasCorrentes& ctx, const LinhaCC& linha)> confereRegistro;

    // A kind whose description depends on the run's options (kind 34 and the application-code option): the
    // description this run follows. Empty: this one.
    std::function<const TipoContaCorrente&(const ContextoContasCorrentes& ctx)> conforme;

    // The kind's number, with its working table from the table of kinds, and its texts.
    void Nomeia(int numero, std::string nomeLog, std::string tagLinha1, std::string tagLinha2,
                std::string erroGravacao);
};

// The lines of the two columns every kind requires.
extern const CampoObrigatorio CAMPO_BALCO, CAMPO_UG;

// The working table of a kind (the table of kinds of the monthly run).
std::string_view TABELA_CONTA_CORRENTE(int numero);

// The description of a kind, or nullptr for a kind this program does not generate yet.
const TipoContaCorrente* TIPO_CONTA_CORRENTE(int numero);

// The messages of the comparison in the form most kinds share: "<rotulo>: SALDO DO XML ANTERIOR (a) DIFERENTE
// DO SALDO DO DIÁRIO (n) PARA O <chave>, CONTA CONTABIL: c, ENTIDADE ZUNT: e!" and "<rotulo>: <chave>, CONTA
// CONTABIL: c, ENTIDADE ZUNT: e COM SALDO DE n E NÃO ENCONTRANDO NO XML ANTERIOR!".
std::string DIFERENCA_PADRAO(const std::string& rotulo, const std::string& chave, const LinhaCC& nova,
                             const std::string& anterior);
std::string NAO_ENCONTRADO_PADRAO(const std::string& rotulo, const std::string& chave, const LinhaCC& nova);
// Both comparison messages of a kind in that form (DIFERENCA_PADRAO, NAO_ENCONTRADO_PADRAO), opening with
// `rotulo` and naming the current account by `chave` of the new row.
void COMPARACAO_PADRAO(TipoContaCorrente& t, const std::string& rotulo,
                       std::function<std::string(const LinhaCC& nova)> chave);
