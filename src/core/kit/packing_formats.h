#pragma once

class Field;

// Lists the packing formats ("Carton Pack", "Ratio Pack") in a packing format
// box again, keeping what it shows (a format typed by hand stays): the packing
// lists and the invoice offer the same formats.
void offer_packing_formats(const Field& box);
