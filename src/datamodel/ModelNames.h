#pragma once

// The radio models: their codes, the names the program shows for them, and what sets one model
// apart.

#include <QString>

// "OrviUSA" (and "OrviUS") -> "OrviUV-A-USA", "OrviUSB" -> "OrviUV-B-USA", "OrviUSC" ->
// "OrviUV-C-USA", "OrviUSD" -> "OrviUV-D-USA"; any other code comes back cleaned (CutStrByNull).
QString GetModelShowName(const QString& code);
// The reverse ("OrviUV-A-USA" -> "OrviUSA" ...); any other text comes back cleaned.
QString GetModelCode(const QString& showName);

// True for the model with the AM receiver and MSK signalling ("OrviUSD"). Its broadcast bitmap
// and its optional-signalling codes sit differently in the radio's memory too.
bool ModelHasAMAndMSK(const QString& modelCode);
