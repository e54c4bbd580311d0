#pragma once

// Selects COM1 in the port selector, then the port that the settings name
// ("Com1" to "Com8", exactly); any other text leaves COM1.
void RestorePortChoice();
