-- GST tax invoices: one header per invoice number (inv_master), the invoice
-- lines (inv_det), and t_master, a spare header table in the same layout.
--
-- Conventions as for the other tables: every column NOT NULL with a default
-- ('' for text, 0 for numbers); pieces, rates, percentages and amounts
-- DECIMAL(18,4), amounts stored rounded to paise; dates text "dd/mm/yyyy".

-- Invoice header. Its 29 columns and their order are those of pack_master,
-- column for column, since an invoice header starts as a copy of a packing
-- list header (the import names every column it copies). tran_no is the
-- invoice number, the number typed on the packing lists as inv_no, and names
-- one header row (unique). tmode, document, lr_no, lr_date and e_way are
-- written by the invoice screen only.

CREATE TABLE IF NOT EXISTS inv_master (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  tran_date VARCHAR(20) NOT NULL DEFAULT '',
  party_no VARCHAR(100) NOT NULL DEFAULT '',
  party_date VARCHAR(20) NOT NULL DEFAULT '',
  party_exp VARCHAR(20) NOT NULL DEFAULT '',
  party_comp VARCHAR(20) NOT NULL DEFAULT '',
  party VARCHAR(255) NOT NULL DEFAULT '',
  party_id INT NOT NULL DEFAULT 0,
  source VARCHAR(100) NOT NULL DEFAULT '',
  destination VARCHAR(100) NOT NULL DEFAULT '',
  terms VARCHAR(100) NOT NULL DEFAULT '',
  inv_no VARCHAR(25) NOT NULL DEFAULT '',
  inv_date VARCHAR(20) NOT NULL DEFAULT '',
  carton_size VARCHAR(100) NOT NULL DEFAULT '',
  no_cartons VARCHAR(100) NOT NULL DEFAULT '',
  transport VARCHAR(100) NOT NULL DEFAULT '',
  asn VARCHAR(100) NOT NULL DEFAULT '',
  dc_code VARCHAR(100) NOT NULL DEFAULT '',
  dc_name VARCHAR(100) NOT NULL DEFAULT '',
  ship_name VARCHAR(255) NOT NULL DEFAULT '',
  ship_id INT NOT NULL DEFAULT 0,
  pack_format VARCHAR(100) NOT NULL DEFAULT '',
  style INT NOT NULL DEFAULT 0,
  tmode VARCHAR(100) NOT NULL DEFAULT '',
  document VARCHAR(100) NOT NULL DEFAULT '',
  lr_no VARCHAR(100) NOT NULL DEFAULT '',
  lr_date VARCHAR(20) NOT NULL DEFAULT '',
  e_way VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  UNIQUE KEY inv_master_tran_no (tran_no),
  KEY inv_master_party_id (party_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- A header table in the same layout, kept for older databases that have it;
-- the program does not use it (the import copies packing list headers straight
-- into inv_master inside its own transaction).

CREATE TABLE IF NOT EXISTS t_master (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  tran_date VARCHAR(20) NOT NULL DEFAULT '',
  party_no VARCHAR(100) NOT NULL DEFAULT '',
  party_date VARCHAR(20) NOT NULL DEFAULT '',
  party_exp VARCHAR(20) NOT NULL DEFAULT '',
  party_comp VARCHAR(20) NOT NULL DEFAULT '',
  party VARCHAR(255) NOT NULL DEFAULT '',
  party_id INT NOT NULL DEFAULT 0,
  source VARCHAR(100) NOT NULL DEFAULT '',
  destination VARCHAR(100) NOT NULL DEFAULT '',
  terms VARCHAR(100) NOT NULL DEFAULT '',
  inv_no VARCHAR(25) NOT NULL DEFAULT '',
  inv_date VARCHAR(20) NOT NULL DEFAULT '',
  carton_size VARCHAR(100) NOT NULL DEFAULT '',
  no_cartons VARCHAR(100) NOT NULL DEFAULT '',
  transport VARCHAR(100) NOT NULL DEFAULT '',
  asn VARCHAR(100) NOT NULL DEFAULT '',
  dc_code VARCHAR(100) NOT NULL DEFAULT '',
  dc_name VARCHAR(100) NOT NULL DEFAULT '',
  ship_name VARCHAR(255) NOT NULL DEFAULT '',
  ship_id INT NOT NULL DEFAULT 0,
  pack_format VARCHAR(100) NOT NULL DEFAULT '',
  style INT NOT NULL DEFAULT 0,
  tmode VARCHAR(100) NOT NULL DEFAULT '',
  document VARCHAR(100) NOT NULL DEFAULT '',
  lr_no VARCHAR(100) NOT NULL DEFAULT '',
  lr_date VARCHAR(20) NOT NULL DEFAULT '',
  e_way VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  UNIQUE KEY t_master_tran_no (tran_no)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Invoice lines of invoice tran_no, listed in id order. An imported line holds
-- one job card, colour and size: the size name in size ("XS", "S", "M", "L",
-- "Xl", "XXL", "XXXL", "FS") and its pieces in tot_pc; a line added by hand
-- holds its pieces per size in xs .. fs, their sum in tot_pc and an empty size.
-- rate is the price per piece, amt = tot_pc x rate, igst_p = gst (the style's
-- GST rate), igst_amt = amt x igst_p / 100 and total_amt = amt + igst_amt, each
-- rounded to paise. The discount, CGST and SGST columns and article stay 0 /
-- ''. xxxs is the quantity the buyer accepted (goods received note).
-- track_code is stored trimmed and upper-cased by every writer. party_no is
-- the buyer PO the line's pieces were packed and priced under, trimmed and
-- upper-cased ('' on lines stored before lines kept it).

CREATE TABLE IF NOT EXISTS inv_det (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  color VARCHAR(100) NOT NULL DEFAULT '',
  size VARCHAR(100) NOT NULL DEFAULT '',
  tot_pc DECIMAL(18,4) NOT NULL DEFAULT 0,
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  hsn VARCHAR(100) NOT NULL DEFAULT '',
  detail VARCHAR(255) NOT NULL DEFAULT '',
  gst DECIMAL(18,4) NOT NULL DEFAULT 0,
  rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  igst_p DECIMAL(18,4) NOT NULL DEFAULT 0,
  amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  igst_amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  total_amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  disc_p DECIMAL(18,4) NOT NULL DEFAULT 0,
  cgst_p DECIMAL(18,4) NOT NULL DEFAULT 0,
  sgst_p DECIMAL(18,4) NOT NULL DEFAULT 0,
  disc_amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  cgst_amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  sgst_amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  article VARCHAR(100) NOT NULL DEFAULT '',
  xs DECIMAL(18,4) NOT NULL DEFAULT 0,
  s DECIMAL(18,4) NOT NULL DEFAULT 0,
  m DECIMAL(18,4) NOT NULL DEFAULT 0,
  l DECIMAL(18,4) NOT NULL DEFAULT 0,
  xl DECIMAL(18,4) NOT NULL DEFAULT 0,
  xxl DECIMAL(18,4) NOT NULL DEFAULT 0,
  xxxl DECIMAL(18,4) NOT NULL DEFAULT 0,
  fs DECIMAL(18,4) NOT NULL DEFAULT 0,
  xxxs DECIMAL(18,4) NOT NULL DEFAULT 0,
  avg_wt DECIMAL(18,4) NOT NULL DEFAULT 0,
  gross_wt DECIMAL(18,4) NOT NULL DEFAULT 0,
  net_wt DECIMAL(18,4) NOT NULL DEFAULT 0,
  empty_wt DECIMAL(18,4) NOT NULL DEFAULT 0,
  party_no VARCHAR(100) NOT NULL DEFAULT '',
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  PRIMARY KEY (id),
  KEY inv_det_tran_no (tran_no),
  KEY inv_det_track_code (track_code),
  KEY inv_det_track_key (track_key)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The job card trimmed and upper-cased, for lines written before every
-- writer stored it so: a job card's lines are found through its index.
ALTER TABLE inv_det ADD COLUMN IF NOT EXISTS track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  ADD KEY IF NOT EXISTS inv_det_track_key (track_key);

-- The buyer PO of each line, for invoices stored before lines kept it.
ALTER TABLE inv_det ADD COLUMN IF NOT EXISTS party_no VARCHAR(100) NOT NULL DEFAULT '' AFTER empty_wt;
