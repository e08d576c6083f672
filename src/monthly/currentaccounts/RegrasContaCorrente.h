// Rules that many current-account kinds share, written once: the application code of a journal group, the
// two forms of the source of funds, the budget entity of the budget kinds (organ, budget unit, executing
// unit) and the options that put the application code or the whole expense classification into a kind's key.
//
// A kind's description (TipoContaCorrente) builds its key, its required columns, its own stored columns and
// its record from these pieces. Each piece comes in two layers:
//   - plain functions of texts (no log, no database), which say what a value becomes;
//   - the step of a journal group (`..._CC`): it reads the group's columns, writes the kind's findings to the
//     run's log, sets ctx.ERRO_CC for each finding (unless the rule says otherwise) and returns the value to
//     store. With `relata` false (a group that only holds balances before the period, see
//     TipoContaCorrente::proprias) it reports nothing and only returns the value.
// A value that stays empty is returned as NULL, which the stored key and the records treat as empty.
//
// This interface is shared by every kind: it only ever grows; what is here keeps its meaning.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "monthly/currentaccounts/TipoContaCorrente.h"

namespace mensal {
struct TXMLEntidadeOrcamentaria_t;
}

// ---- the options of the run -------------------------------------------------------------------------------

// The options of the client (resolved per exercise by the driver) that put the application code into the key
// of the kinds that depend on one.
enum class OpcaoVinculo {
    VINC_AUDESP,             // kinds 5, 7, 8 (and the later kinds that name it)
    VINC_PREVRECORC_AUDESP,  // kind 6
    VINC_CRODES_AUDESP       // kind 12
};
bool OPCAO_VINCULO(const ContextoContasCorrentes& ctx, OpcaoVinculo opcao);
// CONVERSAO_DIARIO: the journal key and the expense classification keep the whole CDCATEC (its split
// included); without it only its first 9 characters count.
bool CONVERSAO_DIARIO(const ContextoContasCorrentes& ctx);

// ---- application code (VINGRUPO, VINCODIGO) ---------------------------------------------------------------

// The code a group and split give: "11000" for group "001" (whatever its split), otherwise the trimmed group
// followed by the trimmed split; empty when both are blank.
std::string CODIGO_APLICACAO(const std::string& grupo, const std::string& desdobro);
// "999999" and "000000" (the form of an entry without application code once the query reads NULL as "000")
// mean no application code for the kinds whose option decides it.
bool CODIGO_APLICACAO_ISENTO(const std::string& grupo, const std::string& desdobro);

struct RegraCodigoAplicacao {
    // The prefix of the two checks' findings: "(5)RECEITAARRECADAR - ERRO: ".
    std::string prefixo;
    // The kinds whose option decides: "999999"/"000000" give no code and are not checked.
    bool isentos = false;
    // The finding when group and split are both blank, the column left empty ("" : none; the group and split
    // are then checked like any other, and the empty group is refused by the check).
    std::string linhaVazio;
    // The names the group reads them by.
    std::string colunaGrupo = "VINGRUPO", colunaDesdobro = "VINCODIGO";
};
// CODIGOAPLICACAO of a journal group: both checks of the monthly run (group, then split) on a code that is
// neither exempt nor empty, each refusal a finding; the value is CODIGO_APLICACAO (stored also when refused).
fb::Value CODIGO_APLICACAO_CC(ContextoContasCorrentes& ctx, const LinhaCC& grupo, bool relata,
                              const RegraCodigoAplicacao& regra);

// The key columns of the application code: as stored (NULL stays NULL), or with NULL read as "000" (the kinds
// whose option decides, when it is on).
std::vector<ColunaChave> CHAVE_VINCULO();
std::vector<ColunaChave> CHAVE_VINCULO_OPCAO();
// The lines of the check of incomplete entries for VINGRUPO and VINCODIGO. seleciona false: an empty one
// alone does not list the entry (the option kinds).
std::vector<CampoObrigatorio> CAMPOS_VINCULO(bool seleciona);

// ---- source of funds (FONGRUPO) ---------------------------------------------------------------------------

enum class FormaFonte {
    ZerosEsquerda,  // the trimmed text with "0" in front up to two characters: "1" -> "01", "A" -> "0A"
    Inteira         // read as a whole number, written with at least two digits: "1", "01" -> "01"; "123"
};
// The source as the form gives it; nullopt for a blank text, and in the whole-number form for a text that is
// not a whole number (digits only, after trimming).
std::optional<std::string> FONTE_RECURSOS(const std::string& fongrupo, FormaFonte forma);
// A text read as a whole number and written with at least two digits (the source of funds, the creditor's
// type, the commitment's type): "5" -> "05", "007" -> "07", "123" -> "123"; nullopt when blank or not a
// whole number.
std::optional<std::string> INTEIRO_DOIS_DIGITOS(const std::string& texto);

struct RegraFonte {
    FormaFonte forma = FormaFonte::ZerosEsquerda;
    // The finding of a blank source: "(5)RECEITAARRECADAR - ERRO: CAMPO \"FONGRUPO\" DO DIÁRIO RAZÃO NÃO PODE
    // SER VAZIO".
    std::string linhaVazio;
    // The prefix of the finding of a source that is not a whole number (FormaFonte::Inteira): the line is
    // prefixo + "CAMPO \"FONGRUPO\" DO DIÁRIO RAZÃO (" + the text + ") NÃO É UM NÚMERO INTEIRO".
    std::string prefixo;
    bool marcaErro = true;  // each finding sets ctx.ERRO_CC
    std::string coluna = "FONGRUPO";
};
// FONTERECURSOS of a journal group; blank or not a whole number: the finding, NULL.
fb::Value FONTE_RECURSOS_CC(ContextoContasCorrentes& ctx, const LinhaCC& grupo, bool relata,
                            const RegraFonte& regra);
// A column of a journal group read as a whole number and written with at least two digits
// (INTEIRO_DOIS_DIGITOS: the source of funds in its whole-number form, the creditor's type, a month). Blank:
// the finding linhaVazio; not a whole number: the finding prefixo + "CAMPO \"" + coluna + "\" DO DIÁRIO
// RAZÃO (" + the trimmed text + ") NÃO É UM NÚMERO INTEIRO"; either gives NULL, each finding setting
// ctx.ERRO_CC while marcaErro.
fb::Value INTEIRO_DOIS_DIGITOS_CC(ContextoContasCorrentes& ctx, const LinhaCC& grupo, bool relata,
                                  const std::string& coluna, const std::string& linhaVazio,
                                  const std::string& prefixo, bool marcaErro = true);

// The line of the check of incomplete entries for FONGRUPO.
extern const CampoObrigatorio CAMPO_FONGRUPO;
// The creditor's type and number, which the kinds that carry a creditor require.
extern const CampoObrigatorio CAMPO_FORN_TIPO, CAMPO_FORN_IDENT;

// ---- budget entity (organ, budget unit, executing unit) ---------------------------------------------------

// The joins the budget entity needs beyond the chart: the budget unit by power and organ (characters 1-2 and
// 3-4 of CONDIA_TCE.CODLO) and the executing unit by CODLO, both left joins. The entity's own code comes from
// TABEMPRESA: a kind that uses these sets juntaEmpresa.
extern const char* const JUNCOES_ENTIDADE_ORCAMENTARIA;
// The key columns ORGAO (TABEMPRESA.CODAUDESP), UO and UE (the code stored on the entry wins over the
// register's: COALESCE(CONDIA_TCE.UO, TABORGAO.CODAUDESP), the same for UE with TABUNIDADE), in this order.
std::vector<ColunaChave> CHAVE_ENTIDADE_ORCAMENTARIA();
// Their lines of the check of incomplete entries, in the same order ("**Campo Orgão (UG) ...", ...).
std::vector<CampoObrigatorio> CAMPOS_ENTIDADE_ORCAMENTARIA();
// ORGAO, UO and UE of a journal group as integers, in this order; a blank one is NULL with its finding
// (prefixo + "CAMPO \"COD. AUDESP\" DA ENTIDADE " + UG + " NÃO INFORMADO NAS CLASSIFICAÇÕES INICIAIS!!!",
// "... DA UNIDADE ORÇAMENTÁRIA ...", "... DA UNIDADE EXECUTORA ..."), each setting ctx.ERRO_CC. prefixo:
// "(7)DOTAÇÃOORÇAMENTÁRIA - ERRO: "; prefixoUnidades, when given, opens the two units' lines instead (kind 20
// writes them with another prefix).
std::vector<fb::Value> ENTIDADE_ORCAMENTARIA_CC(ContextoContasCorrentes& ctx, const LinhaCC& grupo,
                                                bool relata, const std::string& prefixo,
                                                const std::optional<std::string>& prefixoUnidades = {});
// The record's EntidadeOrcamentaria from the stored row's ORGAO, UO and UE (an empty one is written as 0).
void REGISTRA_ENTIDADE_ORCAMENTARIA(const mensal::TXMLEntidadeOrcamentaria_t& e, const LinhaCC& linha);

// ---- expense classification under CONVERSAO_DIARIO --------------------------------------------------------

// The key column CATEC: the whole CDCATEC with CONVERSAO_DIARIO, its first 9 characters without.
ColunaChave CHAVE_CATEC(const ContextoContasCorrentes& ctx);
// The classification of kinds 7 and 8 from CATEC: with CONVERSAO_DIARIO every "." removed; without it the
// first 9 characters without their "." followed by "00" ("3.1.90.11.01" -> "31901100"). Blank: "".
std::string CLASSIFICACAO_DESPESA(const std::string& catec, bool conversao);

// ---- small readings of a group ----------------------------------------------------------------------------

// A text column of a group: its text, or NULL with the finding `linhaVazio` (setting ctx.ERRO_CC) when blank.
fb::Value TEXTO_CC(ContextoContasCorrentes& ctx, const LinhaCC& grupo, bool relata, const std::string& coluna,
                   const std::string& linhaVazio);
// A whole-number column of a group: the number, or NULL with the finding when blank.
fb::Value INTEIRO_CC(ContextoContasCorrentes& ctx, const LinhaCC& grupo, bool relata,
                     const std::string& coluna, const std::string& linhaVazio);
// A date column of a group (a date, a timestamp, or a text the journal holds as dd/mm/yyyy or yyyy-mm-dd) as
// a date, the form the working tables store it in; NULL with the finding when blank. Messages and records
// write it through DATA_XML_CC.
fb::Value DATA_CC(ContextoContasCorrentes& ctx, const LinhaCC& grupo, bool relata, const std::string& coluna,
                  const std::string& linhaVazio);
// The date of a value (a date, a timestamp or such a text) as "YYYY-MM-DD"; "" for NULL or a blank text.
std::string DATA_XML_CC(const fb::Value& v);

// prefixo + "CAMPO \"" + coluna + "\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!": the standard line of a blank
// value; prefixo: the kind's front label of its row messages ("(22)CONCESSÃOCONVENIOS - ERRO: ").
std::string CAMPO_VAZIO(const std::string& prefixo, const std::string& coluna);
// A code of the journal read as a whole number (a body, a month, a period, a contribution), as
// INTEIRO_DOIS_DIGITOS_CC reads it: blank, the finding linhaVazio; a text that is not a whole number, the
// finding prefixo + "CAMPO \"" + coluna + "\" DO DIÁRIO RAZÃO (" + the text + ") NÃO É UM NÚMERO INTEIRO"
// instead of stopping the step; the value is the number.
fb::Value CODIGO_INTEIRO_CC(ContextoContasCorrentes& ctx, const LinhaCC& grupo, bool relata,
                            const std::string& coluna, const std::string& linhaVazio,
                            const std::string& prefixo);
// TIPOCREDOR of a group: FORN_TIPO read by INTEIRO_DOIS_DIGITOS_CC ("1" gives "01"), its blank line
// CAMPO_VAZIO.
fb::Value TIPO_CREDOR_CC(ContextoContasCorrentes& ctx, const LinhaCC& grupo, bool relata,
                         const std::string& prefixo);

// ---- pieces of the comparison's messages ------------------------------------------------------------------

// rotulo + ": SALDO DO XML ANTERIOR (" + anterior + ") DIFERENTE DO SALDO DO DIÁRIO (" + new SALDOINICIAL +
// ") ": the beginning every kind's difference line shares; the kind adds its key.
std::string INICIO_DIFERENCA(const std::string& rotulo, const LinhaCC& nova, const std::string& anterior);
// "CONTA CONTABIL: " + CONTACONTABIL + ", ENTIDADE ZUNT: " + ENTIDADE_ZUNT of the new row.
std::string CONTA_ENTIDADE(const LinhaCC& nova);
// " COM SALDO DE " + new SALDOINICIAL + " E NÃO ENCONTRANDO NO XML ANTERIOR!": the end of a not-found line.
std::string FIM_NAO_ENCONTRADO(const LinhaCC& nova);

// ---- functional classification of the budget kinds --------------------------------------------------------

// The key columns FUNCAO, SUBFUNCAO, PROGRAMA and PROJATIV (CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV).
std::vector<ColunaChave> CHAVE_FUNCIONAL();
// The lines of the check of incomplete entries for those four and the expense classification (CDCATEC, read
// whole as CATEC), in this order.
std::vector<CampoObrigatorio> CAMPOS_FUNCIONAL();
// Appends to v the stored FUNCAO, SUBFUNCAO, PROGRAMA and ACAO of a group (from its FUNCAO, SUBFUNCAO,
// PROGRAMA and PROJATIV), in that order; a blank one is NULL with the finding linhaVazio(its column), the
// kind's own text.
void FUNCIONAL_CC(std::vector<fb::Value>& v, ContextoContasCorrentes& ctx, const LinhaCC& grupo, bool relata,
                  const std::function<std::string(const std::string& coluna)>& linhaVazio);
// The record's Funcao, SubFuncao, Programa and Acao from the stored row.
template <class Registro>
void REGISTRA_FUNCIONAL(Registro& r, const LinhaCC& l) {
    r.Funcao(l.Texto("FUNCAO"));
    r.SubFuncao(l.Texto("SUBFUNCAO"));
    r.Programa(l.Texto("PROGRAMA"));
    r.Acao(l.Texto("ACAO"));
}
