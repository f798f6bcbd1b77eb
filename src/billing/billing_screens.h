#pragma once

// Registers the billing screens (the invoice and the goods received note).
void register_billing_screens();
