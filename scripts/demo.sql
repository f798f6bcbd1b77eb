-- The demo company's data that start.sh puts into its database; can run again.

-- The demo company, when there is none.
INSERT INTO company (code, name, address1, address2, city, state, st_code, tin, phone, email, active, priority, ser_Tax_no)
SELECT 'DEMO', 'Demo Garments Pvt Ltd', '12 Mill Road', 'Industrial Area', 'Tiruppur', 'Tamil Nadu', '33',
       '33AAAAA0000A1Z5', '0421-000000', 'office@demo-garments.example', 1, 1, 'DG/'
FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM company);

-- Supplier groups 4 and 6 have fixed roles: the cutting issue screen offers the
-- suppliers of group 4 as cutting job workers, the embroidery issue screen those
-- of group 6 as embroidery job workers.
INSERT IGNORE INTO sup_group (id, name) VALUES (4, 'Cutting Job Workers'), (6, 'Embroidery Job Workers');
