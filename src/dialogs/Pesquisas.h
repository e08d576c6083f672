// The look-up dialogs' data: each dialog's caption, statement and grid columns, and the searches that build
// their conditions with bound values.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/Funcoes.h"
#include "platform/data/DataSet.h"

class TDM;

struct ColunaPesquisa {
    const char* campo;
    const char* titulo;  // the field name when the grid shows no other title
};

struct DefinicaoPesquisa {
    const char* classe;   // the dialog's class name
    const char* caption;
    const char* sql;      // the dataset's statement until the opener or a search replaces it
    std::vector<ColunaPesquisa> colunas;
    const char* botaoOk;
    const char* botaoCancela;
    bool navegacao = false;  // buttons first, previous, next and last move the current row
};

const DefinicaoPesquisa& PESQUISA_EMPRESA();
const DefinicaoPesquisa& PESQUISA_CONVENIO();
const DefinicaoPesquisa& PESQUISA_ADITAMENTO_CONVENIO();
const DefinicaoPesquisa& PESQUISA_ADITAMENTO_CONTRATO();
const DefinicaoPesquisa& PESQUISA_FORNECEDOR();
const DefinicaoPesquisa& PESQUISA_VINCULO();
const DefinicaoPesquisa& PESQUISA_CONTA();
const DefinicaoPesquisa& PESQUISA_EMPENHO();    // no statement until the first search
const DefinicaoPesquisa& PESQUISA_CONTRATOS();  // no statement until the first search

// "RECEBIDO" for agreement kinds above 3, "CONCEDIDO" otherwise (the calculated TIPO_R_C).
std::string TIPO_R_C(int64_t tipo);

// The supplier search: option 0 code, 1 company name, 2 trade name, 3 CNPJ/CPF; contem: "Contém" (else
// "Começa"). Sets the dataset's statement and parameters (an empty text lists every supplier).
void PESQUISA_FORNECEDORES(data::DataSet& ds, int opcao, bool contem, const std::string& texto);
// The last option of the supplier search, kept in Orvix.ini [FrmPesqFornecedor] OPC.
int LE_OPCAO_FORNECEDOR(const std::string& exeFolder);
void GRAVA_OPCAO_FORNECEDOR(const std::string& exeFolder, int opcao);

// --- application codes: the tree of groups and their codes ------------------------------------------------
struct NoVinculo {
    std::string texto;          // what the tree shows
    std::string grupo, codigo;  // the row a code node stands for (empty codigo: a group node)
    std::vector<NoVinculo> filhos;
};
// The groups (VINGRUPO, three blanks, its name) with their codes (group, a blank, code, three blanks, name),
// from the open dataset of the dialog, which it orders by group and code.
std::vector<NoVinculo> ARVORE_VINCULOS(data::DataSet& ds);
// Whether an application group exists whose code begins with grupo (and, when codigo is given, one of its codes
// begins with codigo); otherwise the message that tells the user.
std::string CONFERE_VINCULO(TDM& dm, const std::string& grupo, const std::string& codigo);
// Whether the entity code exists in TABEMPRESA.
bool EXISTE_EMPRESA(TDM& dm, const std::string& empresa);

// --- bank accounts (DESCON) -------------------------------------------------------------------------------
struct FiltroConta {
    std::string entidade, conta, contaCompleta, recurso, banco;
    std::vector<ITEM_CHECKLIST> tipos;
    std::string grupo, codigo, codPatrimonial;
    enum class Situacao { Todas, Abertas, Encerradas } situacao = Situacao::Todas;
};
// The account types of the check list: the distinct DESCON.TIPO.
std::vector<std::string> TIPOS_CONTA(TDM& dm);
// Reloads the dataset with the accounts that meet every filled filter, ordered by RECUR.
void PESQUISA_CONTAS(data::DataSet& ds, const FiltroConta& f);
// The question asked before a closed account is taken, or "" for an open one (the dataset's current row).
std::string PERGUNTA_CONTA_ENCERRADA(data::DataSet& ds);

// --- commitments (DESPES) ---------------------------------------------------------------------------------
struct FiltroEmpenho {
    std::string pedido, nemp, reserva, historico, planoConta, processo, vincodigo, vingrupo, dataEmpenho,
        entidade, ficha, local, funcional, catec, fornecedor, codif, tipo;
    std::vector<ITEM_CHECKLIST> tipos;
    bool pagos = false, aPagar = false;
    bool orcamentaria = false, restos = false, extras = false;
};
// The commitment types offered: those of DESPES.TIPO among PE, DJ, CE, ID, DV, MO, AA, IC, IF, IN.
std::vector<std::string> TIPOS_EMPENHO(TDM& dm);
// An order number typed short: "123" in exercise 2011 is "00123/11"; a short text without digits is "".
std::string NORMALIZA_PEDIDO(const std::string& pedido, const std::string& mexer);
// The WHERE part of both statements (with " WHERE " when there is a condition) and its values.
CONDICAO_SQL CONDICOES_EMPENHO(const FiltroEmpenho& f);
// Reloads the dataset with the commitments found.
void PESQUISA_EMPENHOS(data::DataSet& ds, const FiltroEmpenho& f);
struct TotaisEmpenho {
    int64_t quantidade = 0;
    std::string empenhado, pago;  // amounts as the database sums them, "0.00" when nothing is found
};
TotaisEmpenho TOTAIS_EMPENHOS(TDM& dm, const FiltroEmpenho& f);
// What the user is told when the commitment search fails.
std::string ERRO_PESQUISA_EMPENHO(const std::string& erro);

// --- contracts (CONTRATOS) --------------------------------------------------------------------------------
struct FiltroContrato {
    std::string numero;       // "9999/99"
    std::string assinatura;   // dd/mm/yyyy
    std::string publicacao;   // dd/mm/yyyy
    std::string objeto;       // a leading ";" searches the object anywhere
};
void PESQUISA_CONTRATOS(data::DataSet& ds, const FiltroContrato& f);
