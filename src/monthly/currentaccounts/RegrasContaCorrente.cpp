/*
 * Holds the rules the kinds of current account share: key columns, required fields, the reading of
 * a grouped journal row into column values, and pieces of the messages. A kind puts the key and
 * field lists into its description, then calls the readers ending in _CC for each row and stores
 * what they return in the order of its own columns. A reader that cannot use a value returns an
 * empty one, and it logs the finding only when relata is on, so the same row can be read again
 * silently. Findings normally raise ctx.ERRO_CC, which nothing here lowers again.
 */
#include "monthly/currentaccounts/RegrasContaCorrente.h"

#include <cstdio>

#include "common/Funcoes.h"
#include "common/LogGeracao.h"
#include "model/monthly/Comuns.h"
#include "monthly/Mensais.h"
#include "platform/data/Values.h"

namespace {

// Drops only spaces and tabs, at both ends. The early return covers blank text, so the second
// search below is sure to find a character.
std::string Apara(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

std::string SemPontos(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c != '.') r += c;
    return r;
}

// With marca false the line is still logged but ERRO_CC keeps its value, so the finding does not
// count as an error of the run.
void Achado(ContextoContasCorrentes& ctx, const std::string& linha, bool marca = true) {
    ctx.log.Erro(linha);
    if (marca) ctx.ERRO_CC = true;
}

}  // namespace

bool OPCAO_VINCULO(const ContextoContasCorrentes& ctx, OpcaoVinculo opcao) {
    // There is no default on purpose of the fallthrough below: a value not named here reads as an
    // option that is off, and a new option needs its own case.
    switch (opcao) {
        case OpcaoVinculo::VINC_AUDESP:
            return ctx.VINC_AUDESP;
        case OpcaoVinculo::VINC_PREVRECORC_AUDESP:
            return ctx.VINC_PREVRECORC_AUDESP;
        case OpcaoVinculo::VINC_CRODES_AUDESP:
            return ctx.VINC_CRODES_AUDESP;
    }
    return false;
}

bool CONVERSAO_DIARIO(const ContextoContasCorrentes& ctx) { return ctx.m.CONVERSAO_DIARIO; }

// ---- application code -------------------------------------------------------------------------------------

std::string CODIGO_APLICACAO(const std::string& grupo, const std::string& desdobro) {
    std::string g = Apara(grupo), d = Apara(desdobro);
    if ((g + d).empty()) return {};
    // Group 001 gives the fixed code 11000 and its desdobro is dropped. Other groups are simply
    // joined to theirs: 200 and 01 give 20001.
    return g == "001" ? std::string("11000") : g + d;
}

bool CODIGO_APLICACAO_ISENTO(const std::string& grupo, const std::string& desdobro) {
    // The two parts are compared joined, so it does not matter where the six digits are split
    // between them.
    std::string c = Apara(grupo) + Apara(desdobro);
    return c == "999999" || c == "000000";
}

fb::Value CODIGO_APLICACAO_CC(ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata,
                              const RegraCodigoAplicacao& r) {
    std::string grupo = Apara(g.Texto(r.colunaGrupo)), desdobro = Apara(g.Texto(r.colunaDesdobro));
    // The exemption is tested before anything else, so an exempt code brings neither a blank
    // finding nor a check of its group.
    if (r.isentos && CODIGO_APLICACAO_ISENTO(grupo, desdobro)) return fb::Value{};
    // An empty linhaVazio means the kind has no finding for a blank pair; the pair then goes on to
    // the checks and comes out as an empty value at the end.
    if ((grupo + desdobro).empty() && !r.linhaVazio.empty()) {
        if (relata) Achado(ctx, r.linhaVazio);
        return fb::Value{};
    }
    // Both checks run even if the first one refuses, so a row can show both findings at once. A
    // refused code is still built and returned; only ERRO_CC tells that it was refused.
    if (relata) {
        if (!ctx.m.VERIFICA_CODIGO_APLICACAO(grupo, r.prefixo)) ctx.ERRO_CC = true;
        if (!ctx.m.VERIFICA_DESDOBRO_CODIGO_APLICACAO(grupo, desdobro, r.prefixo)) ctx.ERRO_CC = true;
    }
    std::string c = CODIGO_APLICACAO(grupo, desdobro);
    return c.empty() ? fb::Value{} : fb::Value{c};
}

std::vector<ColunaChave> CHAVE_VINCULO() {
    return {{"CONDIA_TCE.VINGRUPO", "VINGRUPO"}, {"CONDIA_TCE.VINCODIGO", "VINCODIGO"}};
}

// Null and '000' have to fall into the same group here, because the option's kinds accept a row
// with no application code. CHAVE_VINCULO leaves nulls as they are.
std::vector<ColunaChave> CHAVE_VINCULO_OPCAO() {
    return {{"COALESCE(CONDIA_TCE.VINGRUPO, '000')", "VINGRUPO"},
            {"COALESCE(CONDIA_TCE.VINCODIGO, '000')", "VINCODIGO"}};
}

// The flag is handed on unchanged to both fields; pre-commitments pass true and the revenue kinds
// false.
std::vector<CampoObrigatorio> CAMPOS_VINCULO(bool seleciona) {
    return {{"CONDIA_TCE.VINGRUPO", "VINGRUPO",
             "**Campo Grupo do Código de Aplicação (VINGRUPO) não pode ser vazio", seleciona},
            {"CONDIA_TCE.VINCODIGO", "VINCODIGO",
             "**Campo Desdobro do Código de Aplicação (VINCODIGO) não pode ser vazio", seleciona}};
}

// ---- source of funds --------------------------------------------------------------------------------------

std::optional<std::string> INTEIRO_DOIS_DIGITOS(const std::string& texto) {
    std::string t = Apara(texto);
    if (t.empty() || !E_NUMERICO(t)) return std::nullopt;
    // Leading zeros dropped by hand: a long run of digits is still a whole number, however many there are.
    size_t a = t.find_first_not_of('0');
    // Text made only of zeros has nothing left at this point and the padding gives "00"; "007"
    // leaves "7" and comes out as "07".
    t = a == std::string::npos ? std::string() : t.substr(a);
    return ZEROS_ESQUERDA(2, t);
}

std::optional<std::string> FONTE_RECURSOS(const std::string& fongrupo, FormaFonte forma) {
    std::string t = Apara(fongrupo);
    if (t.empty()) return std::nullopt;
    // This form pads any text that is not blank, with no test for digits, so "A" is accepted. The
    // other form asks for a whole number and drops its leading zeros first.
    if (forma == FormaFonte::ZerosEsquerda) return ZEROS_ESQUERDA(2, t);
    return INTEIRO_DOIS_DIGITOS(t);
}

fb::Value INTEIRO_DOIS_DIGITOS_CC(ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata,
                                  const std::string& coluna, const std::string& linhaVazio,
                                  const std::string& prefixo, bool marcaErro) {
    std::string t = Apara(g.Texto(coluna));
    std::optional<std::string> n = INTEIRO_DOIS_DIGITOS(t);
    if (n) return fb::Value{*n};
    if (relata) {
        // Blank text and text that is not a whole number are told apart: the first gets the kind's
        // own line, the second a line that quotes what was typed.
        if (t.empty())
            Achado(ctx, linhaVazio, marcaErro);
        else
            Achado(ctx,
                   prefixo + "CAMPO \"" + coluna + "\" DO DIÁRIO RAZÃO (" + t + ") NÃO É UM NÚMERO INTEIRO",
                   marcaErro);
    }
    return fb::Value{};
}

fb::Value FONTE_RECURSOS_CC(ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata,
                            const RegraFonte& r) {
    // Only the whole-number form can fail on text that is not blank, so it goes to the reader that
    // has a message for that case. The form below fails on blank text alone.
    if (r.forma == FormaFonte::Inteira)
        return INTEIRO_DOIS_DIGITOS_CC(ctx, g, relata, r.coluna, r.linhaVazio, r.prefixo, r.marcaErro);
    std::optional<std::string> f = FONTE_RECURSOS(g.Texto(r.coluna), r.forma);
    if (f) return fb::Value{*f};
    if (relata) Achado(ctx, r.linhaVazio, r.marcaErro);
    return fb::Value{};
}

// The kinds copy these constants inside functions that run during a generation, not while other
// files' globals are being set up, so the order of initialisation between files does not matter.
const CampoObrigatorio CAMPO_FONGRUPO{"CONDIA_TCE.FONGRUPO", "FONGRUPO",
                                      "**Campo Fonte de Recurso (FONGRUPO) não pode ser vazio"};
const CampoObrigatorio CAMPO_FORN_TIPO{"CONDIA_TCE.FORN_TIPO", "FORN_TIPO",
                                       "**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio"};
const CampoObrigatorio CAMPO_FORN_IDENT{"CONDIA_TCE.FORN_IDENT", "FORN_IDENT",
                                        "**Campo Número do Fornecedor (FORN_IDENT) não pode ser vazio"};

// ---- budget entity ----------------------------------------------------------------------------------------

const char* const JUNCOES_ENTIDADE_ORCAMENTARIA =
    "LEFT JOIN TABORGAO ON TABORGAO.PODER = SUBSTRING(CONDIA_TCE.CODLO FROM 1 FOR 2) "
    "AND TABORGAO.ORGAO = SUBSTRING(CONDIA_TCE.CODLO FROM 3 FOR 2) "
    "LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = CONDIA_TCE.CODLO ";

// The journal's own UO and UE win; the codes of the tables only fill in nulls. The expressions
// need the tables of JUNCOES_ENTIDADE_ORCAMENTARIA, and TABEMPRESA, which those joins do not
// bring, has to be joined too. A CODLO starting with 0203 looks up PODER 02 and ORGAO 03.
std::vector<ColunaChave> CHAVE_ENTIDADE_ORCAMENTARIA() {
    return {{"TABEMPRESA.CODAUDESP", "ORGAO"},
            {"COALESCE(CONDIA_TCE.UO, TABORGAO.CODAUDESP)", "UO"},
            {"COALESCE(CONDIA_TCE.UE, TABUNIDADE.CODAUDESP)", "UE"}};
}

// The expressions repeat those of the key. They must stay equal, or a row could pass as filled
// here and still be grouped under an empty code.
std::vector<CampoObrigatorio> CAMPOS_ENTIDADE_ORCAMENTARIA() {
    return {{"TABEMPRESA.CODAUDESP", "ORGAO", "**Campo Orgão (UG) não pode ser vazio"},
            {"COALESCE(CONDIA_TCE.UO, TABORGAO.CODAUDESP)", "UO",
             "**Campo Unidade Orçamentária (UO) não pode ser vazio"},
            {"COALESCE(CONDIA_TCE.UE, TABUNIDADE.CODAUDESP)", "UE",
             "**Campo Unidade Executora (UE) não pode ser vazio"}};
}

std::vector<fb::Value> ENTIDADE_ORCAMENTARIA_CC(ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata,
                                                const std::string& prefixo,
                                                const std::optional<std::string>& prefixoUnidades) {
    const std::string fim = " NÃO INFORMADO NAS CLASSIFICAÇÕES INICIAIS!!!";
    // The second prefix, when given, replaces the first for the two units only; the organ's
    // finding keeps prefixo.
    const std::string& unidades = prefixoUnidades ? *prefixoUnidades : prefixo;
    // A braced list is evaluated from left to right, so the findings come out as organ, UO, UE,
    // the order in which the values must also meet the kind's columns.
    return {
        INTEIRO_CC(ctx, g, relata, "ORGAO",
                   prefixo + "CAMPO \"COD. AUDESP\" DA ENTIDADE " + g.Texto("UG") + fim),
        INTEIRO_CC(ctx, g, relata, "UO", unidades + "CAMPO \"COD. AUDESP\" DA UNIDADE ORÇAMENTÁRIA" + fim),
        INTEIRO_CC(ctx, g, relata, "UE", unidades + "CAMPO \"COD. AUDESP\" DA UNIDADE EXECUTORA" + fim)};
}

void REGISTRA_ENTIDADE_ORCAMENTARIA(const mensal::TXMLEntidadeOrcamentaria_t& e, const LinhaCC& l) {
    e.Orgao(l.Inteiro("ORGAO"));
    e.UO(l.Inteiro("UO"));
    e.UE(l.Inteiro("UE"));
}

// ---- expense classification -------------------------------------------------------------------------------

ColunaChave CHAVE_CATEC(const ContextoContasCorrentes& ctx) {
    // Must cut the category as CLASSIFICACAO_DESPESA does. Without the conversion, categories that
    // agree in their first nine characters share one current account.
    return CONVERSAO_DIARIO(ctx) ? ColunaChave{"CONDIA_TCE.CDCATEC", "CATEC"}
                                 : ColunaChave{"SUBSTRING(CONDIA_TCE.CDCATEC FROM 1 FOR 9)", "CATEC"};
}

std::string CLASSIFICACAO_DESPESA(const std::string& catec, bool conversao) {
    std::string c = Apara(catec);
    if (c.empty()) return {};
    if (conversao) return SemPontos(c);
    return SemPontos(c.substr(0, 9)) + "00";
}

// ---- small readings ---------------------------------------------------------------------------------------

fb::Value TEXTO_CC(ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata, const std::string& coluna,
                   const std::string& linhaVazio) {
    // The text is stored as it was read, without trimming.
    if (!g.Vazio(coluna)) return fb::Value{g.Texto(coluna)};
    if (relata) Achado(ctx, linhaVazio);
    return fb::Value{};
}

fb::Value INTEIRO_CC(ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata, const std::string& coluna,
                     const std::string& linhaVazio) {
    if (!g.Vazio(coluna)) return fb::Value{data::ToInteger(fb::Value{Apara(g.Texto(coluna))})};
    if (relata) Achado(ctx, linhaVazio);
    return fb::Value{};
}

namespace {
// Gives no date for null or blank text, so callers can report it as an empty field; other text is
// trimmed before the conversion.
std::optional<fb::Date> Data(const fb::Value& v) {
    if (fb::IsNull(v)) return std::nullopt;
    if (const auto* s = std::get_if<std::string>(&v)) {
        std::string t = Apara(*s);
        if (t.empty()) return std::nullopt;
        return data::ToDate(fb::Value{t});
    }
    return data::ToDate(v);
}
}  // namespace

std::string DATA_XML_CC(const fb::Value& v) {
    std::optional<fb::Date> d = Data(v);
    if (!d) return {};
    // Ten characters and the terminator fit for a four-digit year, as in 2024-03-05; snprintf
    // would cut anything longer.
    char b[16];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", d->year, d->month, d->day);
    return b;
}

fb::Value DATA_CC(ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata, const std::string& coluna,
                  const std::string& linhaVazio) {
    std::optional<fb::Date> d = Data(g.Valor(coluna));
    // The column keeps a date, not text; DATA_XML_CC gives it its written form when a message or
    // the record needs it.
    if (d) return fb::Value{*d};
    if (relata) Achado(ctx, linhaVazio);
    return fb::Value{};
}

std::string CAMPO_VAZIO(const std::string& prefixo, const std::string& coluna) {
    return prefixo + "CAMPO \"" + coluna + "\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!";
}

fb::Value CODIGO_INTEIRO_CC(ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata,
                            const std::string& coluna, const std::string& linhaVazio,
                            const std::string& prefixo) {
    // A code typed with letters would otherwise stop the whole step: a finding of its row, the column left
    // empty as for a blank one.
    fb::Value n = INTEIRO_DOIS_DIGITOS_CC(ctx, g, relata, coluna, linhaVazio, prefixo);
    // The value comes back as two-digit text, so "07" is stored as the number 7. An empty one has
    // already been reported and must not reach the conversion.
    return fb::IsNull(n) ? n : fb::Value{data::ToInteger(n)};
}

fb::Value TIPO_CREDOR_CC(ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata,
                         const std::string& prefixo) {
    // Kept as text to preserve the leading zero: type 1 is stored as "01".
    return INTEIRO_DOIS_DIGITOS_CC(ctx, g, relata, "FORN_TIPO", CAMPO_VAZIO(prefixo, "FORN_TIPO"), prefixo);
}

// ---- pieces of the comparison's messages ------------------------------------------------------------------

std::string INICIO_DIFERENCA(const std::string& rotulo, const LinhaCC& nova, const std::string& anterior) {
    // The closing space matters, as each kind goes straight on with its own key after this piece.
    return rotulo + ": SALDO DO XML ANTERIOR (" + anterior + ") DIFERENTE DO SALDO DO DIÁRIO (" +
           nova.Quantia("SALDOINICIAL") + ") ";
}

std::string CONTA_ENTIDADE(const LinhaCC& nova) {
    return "CONTA CONTABIL: " + nova.Texto("CONTACONTABIL") +
           ", ENTIDADE ZUNT: " + nova.Texto("ENTIDADE_ZUNT");
}

std::string FIM_NAO_ENCONTRADO(const LinhaCC& nova) {
    return " COM SALDO DE " + nova.Quantia("SALDOINICIAL") + " E NÃO ENCONTRANDO NO XML ANTERIOR!";
}

// ---- functional classification ----------------------------------------------------------------------------

std::vector<ColunaChave> CHAVE_FUNCIONAL() {
    // The expense category is not among these columns. The kind adds it by itself, since its
    // expression may be the whole category or the cut one of CHAVE_CATEC.
    return {{"CONDIA_TCE.CDFUNCAO", "FUNCAO"},
            {"CONDIA_TCE.CDSUBFUNCAO", "SUBFUNCAO"},
            {"CONDIA_TCE.CDPROGRAMA", "PROGRAMA"},
            {"CONDIA_TCE.CDPROJATIV", "PROJATIV"}};
}

// Unlike the key above, this list includes the category, so a kind that uses it need not add CATEC
// again.
std::vector<CampoObrigatorio> CAMPOS_FUNCIONAL() {
    return {{"CONDIA_TCE.CDFUNCAO", "FUNCAO", "**Campo Função (CDFUNCAO) não pode ser vazio"},
            {"CONDIA_TCE.CDSUBFUNCAO", "SUBFUNCAO", "**Campo SubFunção (CDSUBFUNCAO) não pode ser vazio"},
            {"CONDIA_TCE.CDPROGRAMA", "PROGRAMA", "**Campo Programa (CDPROGRAMA) não pode ser vazio"},
            {"CONDIA_TCE.CDPROJATIV", "PROJATIV", "**Campo Programa (CDPROJATIV) não pode ser vazio"},
            {"CONDIA_TCE.CDCATEC", "CATEC", "**Campo Categoria Econômica (CDCATEC) não pode ser vazio"}};
}

void FUNCIONAL_CC(std::vector<fb::Value>& v, ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata,
                  const std::function<std::string(const std::string& coluna)>& linhaVazio) {
    // The values are appended in this order, so whatever comes before them in the kind's columns
    // has to be in v already. In pre-commitments they follow the three entity codes, and PROJATIV
    // lands in the column ACAO.
    for (const char* coluna : {"FUNCAO", "SUBFUNCAO", "PROGRAMA", "PROJATIV"})
        v.push_back(TEXTO_CC(ctx, g, relata, coluna, linhaVazio(coluna)));
}
