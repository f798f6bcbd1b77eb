/*
 * The fabric stock register: the shared register screen in fabric kind.
 */
#include "stock/stock_register_fabric.h"

stock_register_fabric::stock_register_fabric() : StockRegisterScreen("stock_register_fabric", Kind::Fabric) {}
