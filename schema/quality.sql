-- Quality documents: the document groups, one record per filed document of a
-- job card, and the log of to whom a document was handed.

-- doc_group: the kinds of quality document. code is what doc_master.grp_code
-- and the order dashboard's document columns use; name is what the lists
-- show and filter by (unique). The inspection group's name begins with INS,
-- since the register offers the inspection type only for such a group.
CREATE TABLE IF NOT EXISTS doc_group (
  id INT NOT NULL AUTO_INCREMENT,
  name VARCHAR(100) NOT NULL DEFAULT '',
  code VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  UNIQUE KEY doc_group_name (name),
  UNIQUE KEY doc_group_code (code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The groups every installation needs; no screen writes them.
INSERT IGNORE INTO doc_group (id, name, code) VALUES
  (1, 'Fit Approval', 'FIT'),
  (2, 'PP Approval', 'PP'),
  (3, 'Size Set', 'SZ'),
  (4, 'Shipment Sample', 'SS'),
  (5, 'Fabric Test Report', 'FTR'),
  (6, 'Garment Test Report', 'GTR'),
  (7, 'HLP', 'HLP'),
  (8, 'Inspection', 'INS');

-- doc_master: one row per filed document of a job card (track_code, with the
-- same value in po_order). grp_id/grp_name name its doc_group; grp_code is
-- that group's code. doc_file_name and doc_location both hold the stored
-- name of the file's copy in the document store, doc_type its type (PDF or
-- JPG). st_date and comp_date are dd/mm/yyyy texts. status is one of "Send",
-- "Approved", "Rejected", "Re send" or a typed text; status_id its position
-- in that list, -1 for a typed text. last_rev_date, tot_rev and change_req
-- are listed but written by no screen. A higher id is a newer document.
CREATE TABLE IF NOT EXISTS doc_master (
  id INT NOT NULL AUTO_INCREMENT,
  doc_no VARCHAR(50) NOT NULL DEFAULT '',
  doc_name VARCHAR(255) NOT NULL DEFAULT '',
  created_by VARCHAR(100) NOT NULL DEFAULT '',
  verified_by VARCHAR(100) NOT NULL DEFAULT '',
  st_date VARCHAR(20) NOT NULL DEFAULT '',
  grp_name VARCHAR(100) NOT NULL DEFAULT '',
  grp_id INT NOT NULL DEFAULT 0,
  grp_code VARCHAR(20) NOT NULL DEFAULT '',
  doc_file_name VARCHAR(255) NOT NULL DEFAULT '',
  doc_type VARCHAR(20) NOT NULL DEFAULT '',
  doc_location VARCHAR(255) NOT NULL DEFAULT '',
  buyer VARCHAR(100) NOT NULL DEFAULT '',
  brand VARCHAR(100) NOT NULL DEFAULT '',
  po_order VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  comp_date VARCHAR(20) NOT NULL DEFAULT '',
  status VARCHAR(100) NOT NULL DEFAULT '',
  status_id INT NOT NULL DEFAULT 0,
  ins_type VARCHAR(100) NOT NULL DEFAULT '',
  last_rev_date VARCHAR(20) NOT NULL DEFAULT '',
  tot_rev INT NOT NULL DEFAULT 0,
  change_req VARCHAR(255) NOT NULL DEFAULT '',
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  PRIMARY KEY (id),
  KEY doc_master_track_code (track_code, grp_code),
  KEY doc_master_po_order (po_order, grp_code),
  KEY doc_master_grp_id (grp_id),
  KEY doc_master_track_key (track_key)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The job card as the order dashboard compares it.
ALTER TABLE doc_master ADD COLUMN IF NOT EXISTS track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  ADD KEY IF NOT EXISTS doc_master_track_key (track_key);

-- doc_issue: one row per hand-out of a document (doc_id, its doc_master id):
-- who issued it, who received it, the receiving department and the date as
-- typed (dd/mm/yyyy). Rows are inserted and deleted, never changed.
CREATE TABLE IF NOT EXISTS doc_issue (
  id INT NOT NULL AUTO_INCREMENT,
  doc_id INT NOT NULL DEFAULT 0,
  issuer_name VARCHAR(100) NOT NULL DEFAULT '',
  rec_name VARCHAR(100) NOT NULL DEFAULT '',
  issue_date VARCHAR(20) NOT NULL DEFAULT '',
  rec_department VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY doc_issue_doc_id (doc_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
