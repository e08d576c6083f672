#include "dialogs/Pesquisas.h"

#include "platform/data/Values.h"
#include "platform/ini/IniFile.h"

const DefinicaoPesquisa& PESQUISA_EMPRESA() {
    static const DefinicaoPesquisa d{"TFrmPesquisaEmpresa", "Pesquisa de Entidades",
                                     "select EMPRESA, NOME from TABEMPRESA order by NOME",
                                     {{"EMPRESA", "Entidade"}, {"NOME", "Descrição"}}, "&Confirmar", "Cancela&r"};
    return d;
}

const DefinicaoPesquisa& PESQUISA_CONVENIO() {
    static const DefinicaoPesquisa d{
        "TFrmlocalizaConvenio", "Pesquisa de Convênios (Auxilios, Subvenções e Contribuições)",
        "select cadconv.*,desfor.nome nomefor from cadconv left join desfor on desfor.codif = cadconv.codif",
        {{"EMPRESA", "EMPRESA"}, {"CONVENIO", "COD. CONVENIO"}, {"NUMCONV", "NUMERO CONV"}, {"TIPO_R_C", "TIPO CONVENIO"},
         {"NOME", "NOME"}, {"VALOR", "VALOR"}, {"CODIF", "FORNECEDOR"}, {"NOMEFOR", "NOMEFOR"}},
        "&Ok", "&Cancela"};
    return d;
}

const DefinicaoPesquisa& PESQUISA_ADITAMENTO_CONVENIO() {
    static const DefinicaoPesquisa d{
        "TFrmlocalizaConvenioAditamento",
        "Pesquisa de Aditamentos de Convênios (Auxilios, Subvenções e Contribuições)",
        "SELECT CONVENIO, DTLAN, SUBSTRING(DESCRICAO FROM 1 FOR 60) AS DESCRICAO, VALOR, REENVIO "
        "FROM CADCONVADITAMENTO ORDER BY CONVENIO",
        {{"CONVENIO", "CONVENIO"}, {"DTLAN", "DTLAN"}, {"DESCRICAO", "DESCRICAO"}, {"VALOR", "VALOR"}},
        "&Ok", "&Cancela"};
    return d;
}

const DefinicaoPesquisa& PESQUISA_ADITAMENTO_CONTRATO() {
    static const DefinicaoPesquisa d{
        "TFrmLocalizaContratoAditamento", "Pesquisa de Aditamentos de Contrato",
        "SELECT CONTRATO, DTLAN, TERMO, DATAENCERRAMENTO, VALOR, SUBSTRING(DESCRICAO FROM 1 FOR 60) AS DESCRICAO, "
        "REENVIO FROM CONTRATOSADITAMENTO ORDER BY CONTRATO",
        {{"CONTRATO", "CONTRATO"}, {"DTLAN", "DTLAN"}, {"TERMO", "TERMO"}, {"DATAENCERRAMENTO", "DATAENCERRAMENTO"},
         {"VALOR", "VALOR"}, {"DESCRICAO", "DESCRICAO"}},
        "&Ok", "&Cancela"};
    return d;
}

const DefinicaoPesquisa& PESQUISA_FORNECEDOR() {
    static const DefinicaoPesquisa d{
        "TFrmPesqFornecedor", "Pesquisa Fornecedor",
        "select Codif as Codigo, nome as Nome, nom_fant as nome_fantasia, cepci as Cidade, INSMF from Desfor order by Nome",
        {{"CODIGO", "Código"}, {"NOME", "Razão Social"}, {"NOME_FANTASIA", "Nome Fantasia"}, {"INSMF", "Documento"},
         {"CIDADE", "Cidade"}},
        "&Ok", "&Cancela"};
    return d;
}

std::string TIPO_R_C(int64_t tipo) { return tipo > 3 ? "RECEBIDO" : "CONCEDIDO"; }

void PESQUISA_FORNECEDORES(data::DataSet& ds, int opcao, bool contem, const std::string& texto) {
    static const char* kBase =
        "select Codif as Codigo, nome as Nome, nom_fant as nome_fantasia, cepci as Cidade, INSMF from Desfor";
    std::string prefixo = (contem && opcao != 0) ? "%" : "";
    std::string condicao;
    std::string valor;
    if (!texto.empty()) {
        switch (opcao) {
            case 0: condicao = " where CAST(CODIF AS VARCHAR(20)) like :X"; valor = texto; break;
            case 1: condicao = " where UPPER(NOME) like :X"; valor = prefixo + data::UpperText(texto) + "%"; break;
            case 2: condicao = " where UPPER(NOM_FANT) like :X"; valor = prefixo + data::UpperText(texto) + "%"; break;
            default: condicao = " where INSMF like :X"; valor = prefixo + texto + "%"; break;
        }
    }
    ds.Close();
    ds.ClearParams();
    ds.SetCommandText(kBase + condicao + " order by Nome");
    if (!condicao.empty()) ds.SetParam("X", valor);
    ds.Open();
}

int LE_OPCAO_FORNECEDOR(const std::string& exeFolder) {
    int op = ini::IniFile::Load(ini::FindFileNoCase(exeFolder, "Orvix.ini")).ReadInteger("FrmPesqFornecedor", "OPC", 0);
    return (op >= 0 && op <= 3) ? op : 0;
}

void GRAVA_OPCAO_FORNECEDOR(const std::string& exeFolder, int opcao) {
    std::string arq = ini::FindFileNoCase(exeFolder, "Orvix.ini");
    ini::IniFile ini = ini::IniFile::Load(arq);
    ini.WriteString("FrmPesqFornecedor", "OPC", std::to_string(opcao));
    ini.Save(arq);
}
