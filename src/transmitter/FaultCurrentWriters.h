#pragma once

// The fault-current byte at 108 for the three choices of the fault-current box.
bool ChybproudNad();     // "nadproud": 1
bool ChybproudPod();     // "podproud": 2
bool ChybproudVyrazen(); // "vyřazen": 0
