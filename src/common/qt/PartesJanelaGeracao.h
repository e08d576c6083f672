// Parts of the generating windows (monthly and annual) built alike: the banner with the window's heading,
// the column of choices a run holds back, and the borderless panels the controls sit in.
#pragma once

class QFrame;
class QLabel;
class QVBoxLayout;
class QWidget;

// A borderless panel named `nome` that lays its children in a row.
QFrame* Painel(QWidget* pai, const char* nome);
// The banner at the top of `janela`, added to its layout `geral`: the heading ("Label3"), bold and larger.
QLabel* Faixa(QWidget* janela, QVBoxLayout* geral, const char* titulo);
// The column of the choices ("escolhas"), 330 wide; *lay gets its layout.
QWidget* ColunaEscolhas(QWidget* janela, QVBoxLayout** lay);
