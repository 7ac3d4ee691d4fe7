#!/usr/bin/env python3
"""A busy day for the demo backend, for measuring the terminal end to end.

    bench/seed_demo_day.py seed  OUT.json     # the demo seed with 2,000 dishes,
                                              # 1,000 customers, 1,000 bookings,
                                              # 1,000 expenses, 200 staff
    dinevo-demo-backend --port 8790 --quiet --seed OUT.json &
    bench/seed_demo_day.py orders http://127.0.0.1:8790   # 1,000 orders, each with a KOT

The orders go in through the POS's own request (POST /api/v1/pos/orders with
send_kot), signed in as the demo admin, so they are running takeaway orders of
the day with one ticket each, as a till would have made them. Names, notes and
phone numbers are made up and distinct enough that no cache of the terminal's
sees the same line twice.
"""
import datetime
import json
import os
import random
import sys
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
DEMO_SEED = os.path.join(HERE, "..", "tools", "demo_backend", "demo_seed.json")

DISHES = 2000
CUSTOMERS = 1000
BOOKINGS = 1000
ORDERS = 1000
EXPENSES = 1000
STAFF = 200

STYLES = ["Tandoori", "Kadai", "Malabar", "Chettinad", "Hyderabadi", "Goan", "Amritsari", "Lucknowi",
          "Kolhapuri", "Mangalorean", "Awadhi", "Bengali", "Kashmiri", "Rajasthani", "Punjabi", "Udupi",
          "Coorg", "Sindhi", "Parsi", "Andhra", "Bihari", "Konkani", "Mughlai", "Dhaba", "Smoked"]
BASES = ["Paneer Tikka", "Chicken Curry", "Mutton Biryani", "Fish Fry", "Prawn Masala", "Dal Tadka",
         "Veg Pulao", "Egg Roast", "Aloo Gobi", "Chole", "Rajma", "Palak Paneer", "Mushroom Masala",
         "Chicken 65", "Keema Pav", "Masala Dosa", "Uttapam", "Paratha", "Kulcha", "Kebab Platter",
         "Malai Kofta", "Bhindi Fry", "Lamb Rogan Josh", "Crab Curry", "Veg Korma", "Pav Bhaji",
         "Samosa Chaat", "Lassi", "Falooda", "Kheer", "Gulab Jamun", "Rasmalai", "Chicken Tikka",
         "Butter Naan", "Jeera Rice", "Dum Aloo", "Baingan Bharta", "Methi Malai", "Soya Chaap",
         "Pani Puri", "Vada Pav", "Misal", "Pesarattu", "Appam Stew", "Idiyappam", "Kothu Parotta",
         "Fish Moilee", "Prawn Balchao", "Pork Vindaloo", "Kadhi Pakora", "Litti Chokha", "Thepla",
         "Dhokla", "Handvo", "Khandvi", "Undhiyu", "Sarson Saag", "Makki Roti", "Tangdi Kebab",
         "Reshmi Kebab", "Galouti Kebab", "Nihari", "Haleem", "Paya", "Shami Kebab", "Seekh Kebab",
         "Chicken Chettinad", "Meen Kuzhambu", "Avial", "Olan", "Thoran", "Sambar Rice", "Bisibele Bath",
         "Curd Rice", "Lemon Rice", "Tamarind Rice", "Tomato Rasam", "Mysore Pak", "Jalebi", "Rabri"]
SIZES = ["", " Half", " Full", " Jumbo"]
FIRST = ["Aarav", "Vivaan", "Aditya", "Ishaan", "Kabir", "Rohan", "Arjun", "Sai", "Reyansh", "Krishna",
         "Ananya", "Diya", "Saanvi", "Aadhya", "Kiara", "Meera", "Ira", "Myra", "Anika", "Navya",
         "Farhan", "Zoya", "Imran", "Ayesha", "Gurpreet", "Harleen", "Joseph", "Mary", "Thomas", "Priya",
         "Lakshmi", "Venkat", "Suresh", "Ramesh", "Deepa", "Kavya", "Nikhil", "Pooja", "Rahul", "Sneha"]
LAST = ["Sharma", "Verma", "Iyer", "Nair", "Menon", "Reddy", "Rao", "Patel", "Shah", "Gupta", "Singh",
        "Khan", "Das", "Bose", "Sen", "Pillai", "Kulkarni", "Joshi", "Mehta", "Chopra", "Kapoor",
        "D'Souza", "Fernandes", "Banerjee", "Mukherjee", "Hegde", "Shetty", "Gill", "Sandhu", "Thomas"]
NOTES = ["less spicy", "no onion no garlic", "extra gravy on the side", "jain, no root vegetables",
         "well done", "pack the chutney apart", "no coriander", "extra butter", "mild for a child",
         "allergic to peanuts", "sauce on the side, please", "double cheese", "no ice", "less oil", ""]


def dish_names():
    names = []
    for size in SIZES:
        for style in STYLES:
            for base in BASES:
                names.append(f"{style} {base}{size}")
    random.Random(7).shuffle(names)
    return names[:DISHES]


def person(i):
    return f"{FIRST[i % len(FIRST)]} {LAST[(i * 7) % len(LAST)]} {chr(65 + i % 26)}."


def make_seed(out_path):
    with open(DEMO_SEED) as f:
        seed = json.load(f)
    rng = random.Random(11)
    categories = [c["id"] for c in seed["item_categories"]]
    menus = [m["id"] for m in seed["menus"]]
    items = []
    for i, name in enumerate(dish_names()):
        items.append({"id": i + 1, "menu_id": menus[0], "item_category_id": categories[i % len(categories)],
                      "item_name": name, "description": f"{name}, made to order",
                      "type": rng.choice(["veg", "non-veg", "egg", "drink"]),
                      "price": float(rng.randrange(40, 900, 5)), "is_available": 1, "show_on_customer_site": 1,
                      "preparation_time": rng.randrange(5, 40), "image": None, "taxes": [1, 2], "variations": []})
    seed["menu_items"] = items
    seed["customers"] = [{"id": i + 1, "name": person(i), "phone": f"9{700000000 + i * 37:09d}",
                          "phone_code": "91", "email": f"guest{i + 1}@example.com",
                          "delivery_address": f"{rng.randrange(1, 400)} {rng.choice(LAST)} Street"}
                         for i in range(CUSTOMERS)]
    tables = [t for t in seed["tables"] if t.get("branch_id", 1) == 1]
    statuses = ["Confirmed", "Pending", "Checked_In", "Cancelled", "Completed", "No_Show"]
    bookings = []
    for i in range(BOOKINGS):
        t = tables[i % len(tables)]
        day = 1 + i % 28
        bookings.append({"id": i + 1, "branch_id": 1, "table_id": t["id"], "table_code": t["table_code"],
                         "table": {"id": t["id"], "table_code": t["table_code"], "area_name": t.get("area_name", "")},
                         "customer_name": person(i * 3 + 1), "customer_phone": f"98{45000000 + i * 13:08d}",
                         "phone_code": "91", "party_size": 1 + i % 8,
                         "slot_type": ["Breakfast", "Lunch", "Dinner"][i % 3],
                         "reservation_date_time": f"2026-12-{day:02d}T{12 + i % 10:02d}:{(i * 15) % 60:02d}:00",
                         "reservation_status": statuses[i % len(statuses)],
                         "special_requests": NOTES[i % len(NOTES)]})
    seed["reservations"] = bookings
    # The expense categories are the demo backend's own (ids 1 to 4).
    kinds = [(1, "Vegetables", "Raw material"), (2, "Utilities", "Electricity, gas, water"),
             (3, "Rent", "Premises"), (4, "Maintenance", "Repairs and cleaning")]
    today = datetime.date.today()
    expenses = []
    for i in range(EXPENSES):
        cid, cname, cdesc = kinds[i % len(kinds)]
        day = (today - datetime.timedelta(days=i % 60)).isoformat()
        paid = i % 3 != 0
        expenses.append({"id": i + 1, "expense_title": f"{rng.choice(STYLES)} {rng.choice(['supplies', 'bill', 'repair', 'market', 'delivery'])} {i + 1}",
                         "expense_category_id": cid,
                         "category": {"id": cid, "name": cname, "description": cdesc, "is_active": 1},
                         "amount": float(rng.randrange(100, 90000, 10)), "expense_date": day,
                         "payment_status": "paid" if paid else "pending",
                         "payment_method": rng.choice(["cash", "upi", "bank_transfer", "card", "cheque"]),
                         "payment_date": day if paid else None,
                         "payment_due_date": None if paid else (today + datetime.timedelta(days=7)).isoformat(),
                         "paid_to": person(i * 11 + 3), "description": NOTES[i % len(NOTES)]})
    seed["expenses"] = expenses
    roles = ["Waiter", "Chef", "Cashier", "Branch Head"]
    first_id = max(u["id"] for u in seed["users"]) + 1
    for i in range(STAFF):
        seed["users"].append({"id": first_id + i, "name": person(i * 13 + 5), "email": f"staff{i + 1}@spiceroute.demo",
                              "password": "staff-demo", "phone_number": f"97{10000000 + i * 31:08d}", "phone_code": "91",
                              "profile_photo_url": None, "restaurant_id": 1, "branch_id": 1, "locale": "en",
                              "roles": [roles[i % len(roles)]], "permissions": []})
    with open(out_path, "w") as f:
        json.dump(seed, f)


def call(base, path, body, token=None):
    req = urllib.request.Request(base + path, data=json.dumps(body).encode(), method="POST",
                                 headers={"Content-Type": "application/json", "Accept": "application/json"})
    if token:
        req.add_header("Authorization", "Bearer " + token)
    with urllib.request.urlopen(req) as reply:
        return json.load(reply)


def post_orders(base):
    token = call(base, "/api/v1/auth/login", {"email": "admin@spiceroute.demo", "password": "demo1234"})["token"]
    rng = random.Random(13)
    for i in range(ORDERS):
        lines = [{"item_id": rng.randrange(1, DISHES + 1), "quantity": rng.randrange(1, 4),
                  "note": rng.choice(NOTES)} for _ in range(rng.randrange(2, 5))]
        reply = call(base, "/api/v1/pos/orders",
                     {"order_type": "takeaway", "order_type_id": 2, "items": lines, "send_kot": True,
                      "customer": {"name": person(i * 5 + 2), "phone": f"9{700000000 + i * 37:09d}"}}, token)
        if "kot" not in reply:
            sys.exit(f"order {i + 1}: no KOT in the reply: {reply}")


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("seed", "orders"):
        sys.exit(__doc__)
    make_seed(sys.argv[2]) if sys.argv[1] == "seed" else post_orders(sys.argv[2].rstrip("/"))
