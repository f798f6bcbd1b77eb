-- Packing lists: one header per list (pack_master) and its lines (pack_det).
--
-- Conventions as for the other tables: every column NOT NULL with a default
-- ('' for text, 0 for numbers); weights DECIMAL(18,4) in kilograms; dates text
-- "dd/mm/yyyy".
--
-- pack_master.style tells the two kinds of list apart: 2 for a list of carton
-- ranges (each line a run of identically packed cartons st_no .. fin_no), 1 for
-- a list of single cartons. Both kinds share one number sequence.

-- One header per list number tran_no (unique). The 29 columns and their order
-- are also those of the invoice headers inv_master and t_master: the invoice
-- import copies whole rows from one table into the next without naming
-- columns, so no column may be added, removed or moved here without the same
-- change there. party_date, party_exp, party_comp stay '' on packing lists;
-- tmode, document, lr_no, lr_date and e_way are written on invoice headers
-- only. party / ship_name are the bill-to and ship-to entry texts ("name ( loc
-- ) "), party_id / ship_id their buyer ids. inv_no is the bare invoice number
-- the invoice import selects the lists of an invoice by.

CREATE TABLE IF NOT EXISTS pack_master (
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
  UNIQUE KEY pack_master_tran_no (tran_no),
  KEY pack_master_inv_no (inv_no),
  KEY pack_master_party_id (party_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- One line per carton range (or single carton) of list tran_no. xs .. fs are
-- the pieces of each size in one carton, tot_pc their sum; total_cartoon the
-- cartons the line stands for (fin_no - st_no + 1 on a range line), so the
-- pieces a line packs are size x total_cartoon. carton_no is the label ("4-9",
-- or the single carton as typed). tot_no is the cartons of the whole list,
-- written on every line of it when the list is saved. net_wt and gross_wt are
-- the weights of the whole line; rate repeats avg_wt, the weight of one piece.
-- article, detail and size are written by single-carton lines only.
-- track_code is stored trimmed and upper-cased by every writer, so a lookup
-- written as track_code = UPPER(TRIM(?)) uses its index.

CREATE TABLE IF NOT EXISTS pack_det (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  color VARCHAR(100) NOT NULL DEFAULT '',
  xs INT NOT NULL DEFAULT 0,
  s INT NOT NULL DEFAULT 0,
  m INT NOT NULL DEFAULT 0,
  l INT NOT NULL DEFAULT 0,
  xl INT NOT NULL DEFAULT 0,
  xxl INT NOT NULL DEFAULT 0,
  xxxl INT NOT NULL DEFAULT 0,
  fs INT NOT NULL DEFAULT 0,
  xxxs INT NOT NULL DEFAULT 0,
  tot_pc INT NOT NULL DEFAULT 0,
  total_cartoon INT NOT NULL DEFAULT 0,
  st_no INT(10) NOT NULL DEFAULT 0,
  fin_no INT(10) NOT NULL DEFAULT 0,
  carton_no VARCHAR(100) NOT NULL DEFAULT '',
  tot_no INT(10) NOT NULL DEFAULT 0,
  carton_size VARCHAR(100) NOT NULL DEFAULT '',
  avg_wt DECIMAL(18,4) NOT NULL DEFAULT 0,
  rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  net_wt DECIMAL(18,4) NOT NULL DEFAULT 0,
  gross_wt DECIMAL(18,4) NOT NULL DEFAULT 0,
  empty_wt DECIMAL(18,4) NOT NULL DEFAULT 0,
  article VARCHAR(100) NOT NULL DEFAULT '',
  detail VARCHAR(255) NOT NULL DEFAULT '',
  size VARCHAR(100) NOT NULL DEFAULT '',
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  PRIMARY KEY (id),
  KEY pack_det_tran_no (tran_no),
  KEY pack_det_track_code (track_code),
  KEY pack_det_track_key (track_key)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The job card trimmed and upper-cased, for lines written before every
-- writer stored it so: a job card's lines are found through its index.
ALTER TABLE pack_det ADD COLUMN IF NOT EXISTS track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  ADD KEY IF NOT EXISTS pack_det_track_key (track_key);
