# list (built-in)
# dict (built-in)

/**
 * A small stock list.
 */
class Inventory(Store):
    self.count = None
    self.owner = None

    def Inventory(self, owner):
        super().__init__(owner)
        self.owner = owner

    def total(self, prices):
        sum = 0
        for price in prices:
            sum += price
        for i in range(0, len(prices)):
            if prices[i] == None:
                continue
            elif prices[i] > 100 and count != 0:
                print("Big: " + prices[i])
            else:
                count = count + 1
        return sum

    def describe(self, Map<String, stock):
        name = owner.strip().toUpperCase()
        try:
            n = int(name[0:2])
            return "{} has {}".format(name, n)
        except ValueError as e:
            import sys
            print("Bad name: " + e.getMessage(), file=sys.stderr)
            raise RuntimeError("no stock")
        finally:
            count = 0