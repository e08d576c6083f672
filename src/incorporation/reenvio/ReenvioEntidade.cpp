/*
 * Builds the XML file that resends, for one chosen entity and month, the registers marked in the
 * ADP_CAD tables. The entity is settled first, by EscolheEntidade or editempresaExit, because
 * Cadastros works with Entidade and not with the text of the edit. btngerarClick checks the
 * choices and calls Cadastros, which reads the settings, writes the header and runs Secao once per
 * entry of SECOES_REENVIO. Secao selects the marked rows and Escreve turns each row into elements
 * by the rules of that table. The queries run on datasets owned by the TDM, so each user closes
 * and refills them.
 */
#include "incorporation/reenvio/ReenvioEntidade.h"

#include <ctime>
#include <filesystem>
#include <limits>

#include "common/Funcoes.h"
#include "common/SalvaXml.h"
#include "database/Caminhos.h"
#include "database/TDM.h"
#include "incorporation/reenvio/UCadastrosContabeis.h"
#include "platform/data/Values.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/UserInterface.h"

namespace fs = std::filesystem;

namespace reenvio {

using data::Trim;
using namespace UCadastrosContabeis;

namespace {

const char* ATENCAO = "Atenção";

// Gives the child lists of the record classes one common function type, so that a section can hold
// a plain pointer to its own. Nothing is evaluated while the table of sections is built.
template <class Registro>
std::span<const TXMLChildInfo> Declarados() {
    return Registro::ChildList();
}

// The digits of the text as a 32-bit integer.
int64_t NumeroDe(const std::string& texto) {
    // Leading zeros are dropped before the length test, so a padded number is not refused for its
    // width: "0000000000123" becomes "123" and passes.
    std::string digitos = SO_NUMEROS(texto);
    size_t inicio = digitos.find_first_not_of('0');
    std::string significativos = inicio == std::string::npos ? "0" : digitos.substr(inicio);
    // The length test comes before std::stoll and keeps it from overflowing: ten digits fit in 64
    // bits, and the comparison then refuses values above 2147483647. Text without a digit is
    // refused too, while "000" is a valid 0. The exception leaves Escreve and Secao before
    // anything is saved, so one bad number stops the whole file.
    if (digitos.empty() || significativos.size() > 10 ||
        std::stoll(significativos) > std::numeric_limits<int32_t>::max())
        throw data::ConversionError("'" + texto + "' não é um número inteiro válido");
    return std::stoll(significativos);
}

// The current date in the machine's local time zone, as year-month-day. The ten characters and the
// terminator fit the buffer of 16.
std::string Hoje() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char texto[16];
    std::strftime(texto, sizeof texto, "%Y-%m-%d", &tm);
    return texto;
}

// Writes one child of the record from the row, by its rule. Elements on the way are created when first
// touched, so a parent whose parts are all left out is never created.
void Escreve(TXMLNode registro, const FilhoReenvio& f, data::DataSet& q) {
    std::string caminho = f.caminho;
    std::string coluna = f.coluna;
    // Here the rule's column is a pair of names: "TIPO;NUMERO" is cut at position 4 into TIPO and
    // NUMERO. The branch must return before the general path below, which would look up the whole
    // text as one column.
    if (f.regra == Regra::Identificacao) {
        size_t ponto = coluna.find(';');
        TXMLIdentificacaoCadastral_t(registro.ChildNode(caminho))
            .Identifica(q[coluna.substr(0, ponto)].AsString(), q[coluna.substr(ponto + 1)].AsString());
        return;
    }
    // Tested before the path is walked, otherwise a blank LOGRADOURO would already have created an
    // empty Endereco. Trim only decides whether the child is written; the value itself goes out as
    // stored.
    if (f.regra == Regra::TextoNaoVazio && Trim(q[coluna].AsString()).empty()) return;
    TXMLNode no = registro;
    // Goes down one element per slash until only the last step is left in caminho:
    // "Endereco/gen:Bairro" enters Endereco and leaves "gen:Bairro". A path without a slash stays
    // on the record itself.
    for (size_t barra; (barra = caminho.find('/')) != std::string::npos; caminho.erase(0, barra + 1))
        no = no.ChildNode(caminho.substr(0, barra));
    switch (f.regra) {
        case Regra::Texto:
        case Regra::TextoNaoVazio:
            no.SetChildText(caminho, q[coluna].AsString());
            break;
        // Inteiro reads the column as an integer directly; Numero below is for columns whose text
        // may hold other characters around the digits, which NumeroDe strips.
        case Regra::Inteiro:
            no.SetChildInt(caminho, q[coluna].AsInteger());
            break;
        case Regra::Numero:
            no.SetChildInt(caminho, NumeroDe(q[coluna].AsString()));
            break;
        // The element's name depends on the row: with FUNDEB equal to "N" the value goes to
        // CodigoAplicacaoFixo, with anything else to CodigoAplicacaoFixoFUNDEB. The section using
        // this rule therefore needs a FUNDEB column in its table.
        case Regra::InteiroFundeb:
            no.SetChildInt(caminho + (q["FUNDEB"].AsString() == "N" ? "" : "FUNDEB"), q[coluna].AsInteger());
            break;
        // The last step is "@Tipo" here, and substr(1) drops the "@". The attribute lands on the
        // element the walk ended at, InscricaoGenerica for the path "InscricaoGenerica/@Tipo".
        case Regra::AtributoTexto:
            no.SetAttribute(caminho.substr(1), q[coluna].AsString());
            break;
        case Regra::AtributoInteiro:
            no.SetAttributeInt(caminho.substr(1), q[coluna].AsInteger());
            break;
        // Already written and returned above; the case only keeps the rule named in the switch.
        case Regra::Identificacao:
            break;
    }
}

}  // namespace

// The order matters twice: sections are written to the file in the order of this list, and the
// children of a record in the order of its rules. Each column named must exist in the section's
// table, since Secao selects all its columns and Escreve looks them up by name.
const std::vector<SecaoReenvio>& SECOES_REENVIO() {
    using R = Regra;
    // Built once, on the first call, and returned by reference afterwards.
    static const std::vector<SecaoReenvio> secoes{
        {"CodigoAplicacao",
         "ADP_CAD_APLICACAO",
         {{"CodigoAplicacaoFixo", "FIXO", R::InteiroFundeb},
          {"CodigoAplicacaoVariavel", "VARIAVEL", R::InteiroFundeb},
          {"NomeCodigoAplicacao", "NOME", R::Texto},
          {"OperacaoCadastro", "OPERACAO", R::Texto}},
         &Declarados<TXMLCodigoAplicacao_t>},
        {"DomicilioBancario",
         "ADP_CAD_BANCARIO",
         {{"CodigoBanco", "CODIGOBANCO", R::Texto},
          {"CodigoAgencia", "CODIGOAGENCIA", R::Texto},
          {"DVCodigoAgencia", "DVCODIGOAGENCIA", R::TextoNaoVazio},
          {"NomeAgencia", "NOMEAGENCIA", R::Texto},
          {"ContaCorrente", "CONTACORRENTE", R::Texto},
          {"DVContaCorrente", "DVCONTACORRENTE", R::TextoNaoVazio},
          {"TipoContaCorrente", "TIPOCONTACORRENTE", R::Inteiro},
          {"NomeContaCorrente", "NOMECONTACORRENTE", R::Texto},
          {"CodigoFonteRecursos", "CODFONTEREC", R::Texto},
          {"CodigoAplicacao", "CODIGOAPLICACAO", R::TextoNaoVazio},
          {"OperacaoCadastro", "OPERACAO", R::Texto}},
         &Declarados<TXMLDomicilioBancario_t>},
        {"CredorFornecedorDevedor",
         "ADP_CAD_FORNECEDOR",
         {{"Identificacao", "TIPO;NUMERO", R::Identificacao},
          {"Nome", "NOME", R::Texto},
          {"Endereco/gen:Logradouro", "LOGRADOURO", R::TextoNaoVazio},
          {"Endereco/gen:Bairro", "BAIRRO", R::TextoNaoVazio},
          {"Endereco/gen:Cidade", "CIDADE", R::TextoNaoVazio},
          {"Endereco/gen:UF", "UF", R::TextoNaoVazio},
          {"Endereco/gen:CEP", "CEP", R::TextoNaoVazio},
          {"Fornecimento", "FORNECIMENTO", R::TextoNaoVazio},
          {"OperacaoCadastro", "OPERACAO", R::Texto}},
         &Declarados<TXMLCredorFornecedorDevedor_t>},
        {"InscricaoGenerica",
         "ADP_CAD_GENERICA",
         {{"InscricaoGenerica/@Tipo", "TIPO", R::AtributoTexto},
          {"InscricaoGenerica/gen:Numero", "NUMERO", R::Texto},
          {"Nome", "NOME", R::Texto},
          {"OperacaoCadastro", "OPERACAO", R::Texto}},
         &Declarados<TXMLInscricaoGenerica_t>},
        {"HistoricoEmpenho",
         "ADP_CAD_HISTORICO",
         {{"NumeroEmpenho/gen:Numero", "NUMERO", R::Texto},
          {"NumeroEmpenho/gen:Ano", "ANO", R::Texto},
          {"UnidadeOrcamentaria", "UO", R::Inteiro},
          {"UnidadeExecutora", "UE", R::Inteiro},
          {"NumeroContrato/gen:Numero", "NUMEROCONTRATO", R::TextoNaoVazio},
          {"NumeroContrato/gen:Ano", "ANOCONTRATO", R::TextoNaoVazio},
          {"Historico", "HISTORICO", R::Texto},
          {"OperacaoCadastro", "OPERACAO", R::Texto}},
         &Declarados<TXMLHistoricoEmpenho_t>},
        {"ConvenioInicial",
         "ADP_CAD_CONVENIOINICIAL",
         {{"Numero/gen:Numero", "NUMEROCONVENIO", R::Numero},
          {"Numero/gen:Ano", "ANOCONVENIO", R::Texto},
          {"TipoConvenio", "TIPOCONVENIO", R::Texto},
          {"OrgaoConcedente", "ORGAOCONCEDENTE", R::Texto},
          {"FonteRecursos", "FONTERECURSO", R::Texto},
          {"CodigoAplicacao", "CODIGOAPLICACAO", R::Texto},
          {"IdentificacaoFavorecido", "TIPODOCUMENTO;NUMERODOCUMENTO", R::Identificacao},
          {"Legislacao/@Tipo", "TIPOLEGISLACAO", R::AtributoInteiro},
          {"Legislacao/aux:Numero", "NUMEROLEGISLACAO", R::Texto},
          {"NumeroProcessoNoOrgao", "NUMEROPROCESSOORGAO", R::Texto},
          {"DataAssinatura", "DATAASSINATURA", R::Texto},
          // The end date is DATATERMINO, the column the loader writes and the monthly builder reads.
          {"DataTermino", "DATATERMINO", R::Texto},
          {"Objeto", "OBJETO", R::Texto},
          {"OperacaoCadastro", "OPERACAO", R::Texto}},
         &Declarados<TXMLConvenioInicial_t>},
        {"ContratoInicial",
         "ADP_CAD_CONTRATOINICIAL",
         {{"Numero/gen:Numero", "NUMEROCONTRATO", R::Numero},
          {"Numero/gen:Ano", "ANOCONTRATO", R::Texto},
          {"TipoContratacao", "TIPOCONTRATACAO", R::Inteiro},
          {"IdentificacaoContratado", "TIPODOCUMENTO;NUMERODOCUMENTO", R::Identificacao},
          {"NumeroProcessoNoOrgao", "NUMEROPROCESSOORGAO", R::Texto},
          {"Objeto", "OBJETO", R::Texto},
          {"DataAssinatura", "DATAASSINATURA", R::Texto},
          {"DataTermino", "DATATERMINO", R::Texto},
          {"OperacaoCadastro", "OPERACAO", R::Texto}},
         &Declarados<TXMLContratoInicial_t>},
        {"TermosAditivosConvenio",
         "ADP_CAD_ADCONVENIO",
         {{"NumeroTermo", "NUMEROTERMO", R::Texto},
          {"AnoEmissao", "ANOEMISSAO", R::Texto},
          {"NumeroConvenio/gen:Numero", "NUMEROCONVENIO", R::Numero},
          {"NumeroConvenio/gen:Ano", "ANOCONVENIO", R::Texto},
          {"DescricaoAlteracao", "DESCRICAOALTERACAO", R::Texto},
          {"DataAssinatura", "DATAASSINATURA", R::Texto},
          {"OperacaoCadastro", "OPERACAO", R::Texto}},
         &Declarados<TXMLTermosAditivosConvenio_t>},
        // The amended contract's number and year lie in NUMEROCONVENIO and ANOCONVENIO.
        {"TermosAditivosContrato",
         "ADP_CAD_ADCONTRATO",
         {{"NumeroTermo", "NUMEROTERMO", R::Texto},
          {"AnoEmissao", "ANOEMISSAO", R::Texto},
          {"NumeroContrato/gen:Numero", "NUMEROCONVENIO", R::Numero},
          {"NumeroContrato/gen:Ano", "ANOCONVENIO", R::Texto},
          {"DescricaoAlteracao", "DESCRICAOALTERACAO", R::Texto},
          {"DataAssinatura", "DATAASSINATURA", R::Texto},
          {"OperacaoCadastro", "OPERACAO", R::Texto}},
         &Declarados<TXMLTermosAditivosContrato_t>},
    };
    return secoes;
}

ReenvioEntidade::ReenvioEntidade(TDM& dm, LogGeracao& log) : dm_(dm), log_(log) {}

// The position is what RzMes holds, and the position plus one is the month's mark, so items cannot
// be reordered or inserted without changing which rows are selected. The text also becomes part of
// the file's name.
const std::vector<std::string>& ReenvioEntidade::ITENS_MES() {
    static const std::vector<std::string> meses{"Janeiro",
                                                "Fevereiro",
                                                "Março",
                                                "Abril",
                                                "Maio",
                                                "Junho",
                                                "Julho",
                                                "Agosto",
                                                "Setembro",
                                                "Outubro",
                                                "Novembro",
                                                "Dezembro",
                                                "13º Encerramento "};
    return meses;
}

// Entities flagged 'S' are left out, and so is the one of CADCLI when its flag is filled in. The
// separate IS NULL test is needed because in SQL a NOT over an unknown comparison is not true, so
// rows without a flag would otherwise drop out. The subquery needs CADCLI to hold no more than one
// row.
std::string ReenvioEntidade::SQL_ENTIDADES() {
    return "SELECT * FROM TABEMPRESA WHERE (NOT (GERA_AUDESP = 'S' OR EMPRESA = (SELECT CADCLI.EMPRESA FROM "
           "CADCLI)) OR (GERA_AUDESP IS NULL))";
}

// Takes the picked row as it stands, without a query, and sets the edit, the label and Entidade
// together so that they name the same entity.
void ReenvioEntidade::EscolheEntidade(const std::string& empresa, const std::string& nome) {
    editempresa = empresa;
    labelempresa = empresa + " " + nome;
    Entidade = empresa;
}

// Resolves the typed code; false tells the caller that it matched no entity and the look-up should
// open. Label and Entidade are cleared first, so a code that fails cannot leave the previous
// entity in force. An empty edit is accepted here and refused later by btngerarClick.
bool ReenvioEntidade::editempresaExit() {
    labelempresa.clear();
    Entidade.clear();
    std::string codigo = Trim(editempresa);
    if (codigo.empty()) return true;
    // A code that is not a number cannot be an entity's: the look-up opens, as for an unknown code.
    if (codigo.size() > 9 || !E_NUMERICO(codigo)) return false;
    data::DataSet& q = dm_.qrAtualiza;
    q.Close();
    // The same condition as SQL_ENTIDADES, narrowed to one code. Change both together, or a code
    // could be typed that the list does not offer, or the reverse.
    q.SetCommandText(
        "SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA = :EMPRESA AND ((NOT (GERA_AUDESP = 'S' "
        "OR EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI)) OR (GERA_AUDESP IS NULL)))");
    q.ClearParams();
    q.SetParam("EMPRESA", static_cast<int64_t>(std::stoll(codigo)));
    q.Open();
    bool achou = !q.IsEmpty();
    // Entidade takes the code as the database holds it, not as it was typed.
    if (achou) {
        labelempresa = q["EMPRESA"].AsString() + " " + q["NOME"].AsString();
        Entidade = q["EMPRESA"].AsString();
    }
    q.Close();
    return achou;
}

// A missing file and a missing key both give an empty text, so callers test for emptiness only.
// The file is loaded again on each call, which lets a changed setting take effect without a
// restart.
std::string ReenvioEntidade::LE_AUDESP_INI(const std::string& secao, const std::string& chave) const {
    std::string arquivo = ini::FindFileNoCase(dm_.ExeFolder(), "AUDESP.INI");
    if (!fs::exists(arquivo)) return "";
    return ini::IniFile::Load(arquivo).ReadString(secao, chave, "");
}

// Refuses before Cadastros runs, so the log of the previous generation stays visible. Only the
// presence of text in the edit is tested here; whether it resolved to an entity is tested in
// Cadastros.
ReenvioEntidade::Resultado ReenvioEntidade::btngerarClick() {
    auto& tela = dm_.UI();
    if (RzMes < 0 || RzMes >= static_cast<int>(ITENS_MES().size())) {
        tela.Plain("Informe o Mês de Referência!!! ");
        return Resultado::Recusado;
    }
    if (Trim(editempresa).empty()) {
        tela.Plain("Informe a Entidade a ser Gerada!!!");
        return Resultado::FocoEntidade;
    }
    return Cadastros();
}

// Everything that can be refused is checked before the old file is removed. After a refusal
// arquivo_ is empty, but after Falhou it still holds the path, so only the returned Resultado
// tells whether a file was written.
ReenvioEntidade::Resultado ReenvioEntidade::Cadastros() {
    auto& tela = dm_.UI();
    log_.Limpa();
    arquivo_.clear();

    data::DataSet& cli = dm_.QrCliente;
    cli.Close();
    cli.SetCommandText("SELECT * FROM CADCLI");
    cli.ClearParams();
    cli.Open();
    std::string ano = Trim(cli["MEXER"].AsString());
    std::string cgc = Trim(cli["CGC"].AsString());
    cli.Close();

    // The settings are those of the client in CADCLI, not of the chosen entity: its CGC is the
    // section and the year is part of the key, so 2024 reads DIR2024.
    std::string pasta = PASTA_LOCAL(LE_AUDESP_INI(cgc, "DIR" + ano));
    std::string linhaSiafi = LE_AUDESP_INI(cgc, "SIAFI_CODIGO");
    // Takes up to four characters starting at the thirtieth. The length test guards substr, which
    // throws when the start lies past the end; a shorter line gives an empty code and the refusal
    // below.
    std::string municipio = linhaSiafi.size() > 29 ? linhaSiafi.substr(29, 4) : "";
    if (Trim(municipio).empty()) {
        tela.Box(
            ATENCAO,
            "O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código SIAFI do "
            "município!",
            ui::Icon::Warning);
        return Resultado::Recusado;
    }
    // Without a folder the file would land wherever the program happens to run, and be reported as generated.
    if (pasta.empty()) {
        tela.Box(ATENCAO,
                 "O diretório  onde serão salvos os arquivos XML não foi especificado! Entre na opção "
                 "\"Configurações Iniciais\" e  especifique!",
                 ui::Icon::Warning);
        return Resultado::Recusado;
    }
    std::string esquema = "AUDESP_CADASTROSCONTABEIS_" + ano + "_A";

    // The entity's code is the one its own files carry (TABEMPRESA.CODAUDESP): the entities whose registers
    // are resent need no budget rows in this database. Without a chosen entity or its code no file is
    // written; a code of 0 is no code, the file would carry entity 0.
    if (Trim(Entidade).empty()) {
        tela.Plain("Informe a Entidade a ser Gerada!!!");
        return Resultado::FocoEntidade;
    }
    // This conversion stands outside the try block below, so Entidade must hold a number by now.
    int64_t entidade = std::stoll(Trim(Entidade));
    fb::Value codigo = dm_.Conexao.Scalar("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = :EMPRESA",
                                          {{"EMPRESA", entidade}});
    // A code that is not a whole number is no code either.
    const std::string textoCodigo = fb::IsNull(codigo) ? "" : Trim(data::ToText(codigo));
    // Zero stands for "no code": a null, blank, non-numeric or too long text leaves it untouched
    // and meets the same refusal. The limit of 18 digits keeps std::stoll within 64 bits.
    int64_t codigoAudesp = 0;
    if (!textoCodigo.empty() && textoCodigo.size() <= 18 && E_NUMERICO(textoCodigo))
        codigoAudesp = std::stoll(textoCodigo);
    if (codigoAudesp == 0) {
        tela.Box(
            ATENCAO,
            "A entidade " + Trim(Entidade) +
                " não tem o código Audesp fornecido pelo TCE. Entre na opção \"Configurações Iniciais\" e "
                "informe o codigo Audesp da entidade!",
            ui::Icon::Warning);
        return Resultado::FocoEntidade;
    }

    // Keeps the index into ITENS_MES below within range, whatever path led here.
    if (RzMes < 0 || RzMes >= static_cast<int>(ITENS_MES().size())) {
        tela.Box(ATENCAO, "Informe o mês de referência!", ui::Icon::Warning);
        return Resultado::FocoMes;
    }
    // Compared as text with REENVIO, so the leading zero counts: position 0 gives "01", 8 gives
    // "09", 9 gives "10" and 12 gives "13".
    std::string mes = (RzMes + 1 < 10 ? "0" : "") + std::to_string(RzMes + 1);
    // The entity's code read from the database names the file, never the edit's text as typed.
    std::string nome = "CadastrosContabeis_A_Reenvio_entidade_zunt_" + std::to_string(entidade) + "_" + ano +
                       "_" + ITENS_MES()[static_cast<size_t>(RzMes)] + ".XML";
    arquivo_ = JUNTA_CAMINHO(pasta, nome);
    std::error_code erro;
    // An earlier file of the same name goes first, so that a failed run does not leave it looking
    // like the new one. With the error_code overload a file that does not exist, or cannot be
    // removed, raises nothing here.
    fs::remove(arquivo_, erro);
    log_.ArquivoAtual(nome);
    log_.ProcessaMensagens();
    log_.ProgressoSecao(1);
    log_.ProgressoTotal(11);

    try {
        log_.Insere("Descritor");
        TXMLDocument doc;
        TXMLCadastrosContabeis_t raiz = CRIA_CADASTROS_REENVIO(doc, dm_.BASE_NAMESPACE(), esquema);
        log_.Imagem(IMAGEM_GERADO);
        TXMLDescritor_t d = raiz.Descritor();
        d.AnoExercicio(ano);
        d.TipoDocumento("CADASTROS-CONTABEIS");
        // The header carries the Audesp code, while the sections select their rows by the internal
        // number in entidade; the two must not be swapped.
        d.Entidade(codigoAudesp);
        d.Municipio(municipio);
        // A DataCriacao set beforehand replaces today's date.
        d.DataCriacaoXML(DataCriacao.empty() ? Hoje() : DataCriacao);
        log_.AvancaSecao(1);

        for (const SecaoReenvio& s : SECOES_REENVIO()) Secao(s, raiz, mes, entidade);

        // The inner handler shows its hint for any failure while saving and rethrows, so the outer
        // one still shows the actual error, marks the log and returns Falhou.
        try {
            SALVA_XML(dm_, doc, arquivo_, "");
        } catch (...) {
            tela.Plain("Verifique se o coletor audesp esteja sendo executado! Feche-o e tente novamente!");
            throw;
        }
    } catch (const std::exception& e) {
        log_.Imagem(IMAGEM_ERRO);
        tela.Box(ATENCAO, e.what(), ui::Icon::Warning);
        return Resultado::Falhou;
    }
    tela.Plain("Arquivo Gerado com Sucesso!!!");
    tela.Plain("O ARQUIVO DEVERÁ SER ENVIADO PELO USUÁRIO AUDESP DA ENTIDADE " + labelempresa + "!!!");
    return Resultado::Gerado;
}

// Writes one section: each row marked with the month for the entity becomes one record, in CODIGO
// order. The table's name is joined into the statement because an identifier cannot be bound; it
// comes from the fixed list, and the month and entity are bound.
void ReenvioEntidade::Secao(const SecaoReenvio& s, TXMLNode raiz, const std::string& mes, int64_t entidade) {
    data::DataSet& q = dm_.CdsConjunto;
    // An exception in the loop below skips the closing at the end, so the dataset may still be
    // open from a failed run.
    q.Close();
    q.SetCommandText(std::string("SELECT * FROM ") + s.tabela +
                     " WHERE REENVIO = :MES AND ENTIDADE_ZUNT = :ENTIDADE ORDER BY CODIGO");
    q.ClearParams();
    q.SetParam("MES", mes);
    q.SetParam("ENTIDADE", entidade);
    q.Open();
    log_.ProgressoSecao(q.RecordCount());
    log_.Insere(s.elemento);
    int feitos = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        // ListaCadastros comes with the first record: a file without marked rows has the header alone.
        TXMLNode registro = raiz.ChildNode("ListaCadastros").AddChild(s.elemento);
        // All rules of a record read the row the cursor stands on, so nothing called from here may
        // move or reopen this dataset.
        for (const FilhoReenvio& f : s.filhos) Escreve(registro, f, q);
        log_.AvancaSecao(++feitos);
    }
    q.Close();
    // Reached for a section without rows too, so the log marks it as done although it added
    // nothing to the file.
    log_.Imagem(IMAGEM_GERADO);
}

}  // namespace reenvio
