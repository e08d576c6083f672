// The look-up dialogs' data: each dialog's caption, statement and grid columns, and the searches that build
// their conditions with bound values.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/data/DataSet.h"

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
};

const DefinicaoPesquisa& PESQUISA_EMPRESA();
const DefinicaoPesquisa& PESQUISA_CONVENIO();
const DefinicaoPesquisa& PESQUISA_ADITAMENTO_CONVENIO();
const DefinicaoPesquisa& PESQUISA_ADITAMENTO_CONTRATO();
const DefinicaoPesquisa& PESQUISA_FORNECEDOR();

// "RECEBIDO" for agreement kinds above 3, "CONCEDIDO" otherwise (the calculated TIPO_R_C).
std::string TIPO_R_C(int64_t tipo);

// The supplier search: option 0 code, 1 company name, 2 trade name, 3 CNPJ/CPF; contem: "Contém" (else
// "Começa"). Sets the dataset's statement and parameters (an empty text lists every supplier).
void PESQUISA_FORNECEDORES(data::DataSet& ds, int opcao, bool contem, const std::string& texto);
// The last option of the supplier search, kept in Orvix.ini [FrmPesqFornecedor] OPC.
int LE_OPCAO_FORNECEDOR(const std::string& exeFolder);
void GRAVA_OPCAO_FORNECEDOR(const std::string& exeFolder, int opcao);
