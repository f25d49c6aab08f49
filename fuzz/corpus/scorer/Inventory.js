// List -> Array (built-in)
// ArrayList -> Array (built-in)
// Map (built-in)

/**
 * A small stock list.
 */
class Inventory extends Store {
    count = null;
    owner = null;

    Inventory(this.owner) {
        super(this.owner);
        this.owner = this.owner
    }

    total(prices) {
        const sum = 0;
        for (const price of prices) {
            sum += price
        }
        for (let i = 0; i < prices.length; i++) {
            if (prices[i] == null) {
                continue;
            } else if (prices[i] > 100 && this.count != 0) {
                console.log("Big: " + prices[i]);
            } else {
                this.count = this.count + 1
            }
        }
        return sum;
    }

    describe(Map<String, stock) {
        const name = this.owner.trim().toUpperCase();
        try {
            const n = parseInt(name.slice(0, 2));
            return `${name} has ${n}`;
        } catch (e) {
            console.error("Bad name: " + e.message);
            throw new Error("no stock");
        } finally {
            this.count = 0
        }
    }
}